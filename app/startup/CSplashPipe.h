#pragma once
// The loading splash: a program of its own ("VuDirorAdidezo" in the program folder) that shows an
// animation with progress and a state text while the main window is prepared. We are the server of
// its pipe and write it lines ("progress:N", "state:TEXT", "exit:"); it opens the pipe itself, so
// lines written before it did cannot reach it: the newest progress and state it missed are handed
// over with the next line once it has. It runs in a job that kills it when we end in any way.
// FinishSplash waits a bounded time for it to go, then ends it, so a splash that never connected
// or hangs cannot hold up the start.
//
// Threading: user-interface thread; the object is made once, on first use.
#include <string>

#include "foundation/process/CChildProcess.h"
#include "foundation/process/CPipeServer.h"

class CSplashPipe {
 public:
  // In the program folder, which is the current directory.
  static constexpr wchar_t kProgram[] = L"./VuDirorAdidezo";
  static constexpr wchar_t kJobName[] = L"VelmarisKorbLyLoading";
  static constexpr wchar_t kResourceDir[] = L"loading_uires";
  static constexpr DWORD kFinishWaitMs = 5000;
  // What the splash ends with when it had to be ended.
  static constexpr UINT kEndedExitCode = 1;

  CSplashPipe() = default;
  ~CSplashPipe();
  CSplashPipe(const CSplashPipe&) = delete;
  CSplashPipe& operator=(const CSplashPipe&) = delete;

  // Starts the splash in its job; nothing when it cannot be started.
  void LaunchLoadingSplash();
  // A negative value is sent as 0.
  void SendSplashProgress(int value);
  // UTF-8 text; a line feed in it becomes a blank, since it would end the line.
  void SendSplashState(const std::string& text);
  // "exit:" (again until the splash has opened the pipe), then waits for the splash to end: at
  // most kFinishWaitMs in all, then ends it.
  void FinishSplash();

  // The lines as written, for the splash to read.
  static std::string ProgressLine(int value);
  static std::string StateLine(const std::string& text);
  static std::string ExitLine();

 private:
  // False when the line could not be written (no splash on the pipe).
  bool Write(const std::string& line);
  // Keeps `line` as the newest of its kind (`missed`), then writes what is kept.
  void Send(const std::string& line, std::string& missed);

  HANDLE job_ = nullptr;
  CChildProcess child_;
  CPipeServer pipe_;
  std::string missedState_;
  std::string missedProgress_;
};

// The process-wide splash pipe; the first call creates the pipe.
CSplashPipe* GetSplashPipe();
