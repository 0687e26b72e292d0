#pragma once
// Another X client of the test display that grabs keys on the root window, as a second program
// holding a global shortcut would. Its grabs end with it.
struct _XDisplay;

class OtherClient {
 public:
  OtherClient();
  ~OtherClient();
  OtherClient(const OtherClient&) = delete;
  OtherClient& operator=(const OtherClient&) = delete;

  // Whether the server gave this client the key of `keysym` with exactly `mask` held.
  bool Grab(unsigned long keysym, unsigned mask);

 private:
  _XDisplay* display_;
};
