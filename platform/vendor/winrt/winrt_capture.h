#pragma once
// The window-capture module: a manager that makes screenshot capturers, each of which copies one
// window, covered parts included, and hands the picture to a callback before its capture call
// returns. Here it copies through XComposite; where the X server lacks that extension the module
// reports no support and the program copies windows its other way.
//
// Frames are 32-bit premultiplied BGRA rows, top row first, `Stride` bytes apart (a stride may be
// wider than the row). Windows without an alpha channel come out opaque.
//
// Threading: a capturer belongs to one thread at a time; the manager and the free functions may be
// used from any thread.
#include <cstdint>

#include "platform/win32/core/types.h"

// One captured picture, valid during the callback that receives it.
class IScreanshotFrame {
 public:
  virtual ~IScreanshotFrame() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual int Stride() const = 0;
  // Null when the frame holds no picture.
  virtual const std::uint8_t* Pixels() const = 0;
};

// What a capturer reports to: each picture, then the end of the capture.
class IScreanshotCall {
 public:
  virtual ~IScreanshotCall() = default;
  virtual int OnCapture(IScreanshotFrame* frame) = 0;
  virtual int OnEnd() = 0;
};

class IScreanshotCapture {
 public:
  virtual ~IScreanshotCapture() = default;
  // The callback (not owned) of the next captures.
  virtual void SetCall(IScreanshotCall* call) = 0;
  // True lets go of the callback: later captures report to nobody. False does nothing.
  virtual void Stop(bool armed) = 0;
  // Copies `window` once: OnCapture with the picture (not when the window is gone or not shown),
  // then OnEnd, both before returning. 1 when a picture was delivered, else 0. The two further
  // arguments are reserved (0).
  virtual int Capture(HWND window, int reserved1, int reserved2) = 0;
};

class IMgrWinrtMgr {
 public:
  virtual ~IMgrWinrtMgr() = default;
  // A new capturer, owned by the caller.
  virtual IScreanshotCapture* CreateScreanshotCapture() = 0;
  // Readies the module (the argument is reserved, 0); 1 when window captures can work here.
  virtual int Init(int reserved) = 0;
};

// A new manager, owned by the caller (the program keeps its one for the whole run).
IMgrWinrtMgr* GenerateMoudleMgr();
// Whether the X server can copy covered windows (it offers XComposite). Asks the server each time.
bool IsWinrtScreanshotSupport();

// The program's manager, set at start-up where captures can work; null otherwise.
extern IMgrWinrtMgr* WinrtCaptureMgr;
