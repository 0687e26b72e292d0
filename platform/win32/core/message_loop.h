#pragma once
// A message loop on the user-interface thread: the program's main loop or a nested one of a modal
// dialog. Runs until Quit or PostQuitMessage; posted and sent messages are delivered meanwhile.
//
// Threading: construct, Run and Quit on the user-interface thread only.
#include <memory>

class QEventLoop;

class CMessageLoop {
 public:
  CMessageLoop();
  ~CMessageLoop();
  CMessageLoop(const CMessageLoop&) = delete;
  CMessageLoop& operator=(const CMessageLoop&) = delete;

  // Returns the code given to Quit (or to PostQuitMessage while this was the innermost loop).
  int Run();
  void Quit(int code);
  bool IsRunning() const;

 private:
  std::unique_ptr<QEventLoop> loop_;
  bool running_ = false;
};
