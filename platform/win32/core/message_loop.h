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

  // Returns the code given to the first Quit (or PostQuitMessage) of this run: a later one cannot
  // replace a result already given.
  int Run();
  void Quit(int code);
  bool IsRunning() const;
  // Told to quit and on its way out: a quit request passes it by.
  bool IsExiting() const { return exiting_; }

 private:
  std::unique_ptr<QEventLoop> loop_;
  bool running_ = false;
  bool exiting_ = false;
};
