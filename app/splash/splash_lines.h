#pragma once
// The recorder's lines as the splash reads them: bytes arrive in any pieces; each line ends with a
// line feed and is "progress:N", "state:TEXT" (UTF-8) or "exit:". Anything else is ignored.
//
// Threading: one reader.
#include <string>
#include <vector>

struct SplashMessage {
  enum Kind { kProgress, kState, kExit } kind;
  int progress = 0;
  std::string state;
};

class SplashLines {
 public:
  // The complete messages the bytes finish, in order.
  std::vector<SplashMessage> Feed(const char* bytes, size_t size);

 private:
  std::string pending_;
};
