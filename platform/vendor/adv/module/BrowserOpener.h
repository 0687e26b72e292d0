#pragma once
// Hands web addresses to the desktop's opener ("xdg-open", looked up on the search path) as one
// argument, never through a shell. An opening counts when the opener exits with 0 within thirty
// seconds: an opener starting a browser on a busy machine takes seconds. The caller waits for that
// answer (the manager's own thread, or a task's thread for the inline manager), asleep on the
// opener's process descriptor. An opener still running then (a browser started in its place) is
// left to run and collected by a later opening or when the opener object goes.
//
// Threading: one thread at a time.
#include <string>
#include <vector>

#include "platform/child/child_end.h"

// An absolute http or https address with a host: the only kind the module opens.
bool IsBrowserAddress(const std::wstring& address);

class BrowserOpener {
 public:
  BrowserOpener() = default;
  ~BrowserOpener();
  BrowserOpener(const BrowserOpener&) = delete;
  BrowserOpener& operator=(const BrowserOpener&) = delete;

  // False for an address IsBrowserAddress refuses (nothing is started), an opener that cannot be
  // started, fails or is still running after the time limit.
  bool Open(const std::wstring& address);

 private:
  void CollectLateOpeners();

  std::vector<ChildEnd> lateOpeners_;
};
