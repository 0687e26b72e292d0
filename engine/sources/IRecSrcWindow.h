#pragma once
// One application window as a capture source, named by its handle and, to find it again when the
// handle has gone stale, by its title, class and executable path (UTF-8). Buttons: 0 left,
// 1 right.
//
// Threading: user-interface thread only.
#include <string>
#include <vector>

#include "engine/sources/IRecSrc.h"
#include "platform/win32/core/types.h"

class IRecSrcWindow : public IRecSrc {
 public:
  virtual void SetWindowHost(HWND hwnd) = 0;
  virtual void SetWindowTitle(const char* title) = 0;
  virtual void SetWindowClass(const char* className) = 0;
  virtual void SetWindowExe(const char* exePath) = 0;
  virtual void SetReserved(int value) = 0;
  virtual void SetCursor(bool on) = 0;
  virtual void SetClickAnimation(int button, bool on) = 0;
  virtual void SetClickColor(int button, int color) = 0;
  virtual void SetClickRadius(int button, int radius) = 0;
  // The values of the capture module's window list, in the order of their display names.
  virtual std::vector<std::string> GetWindowList() = 0;
  virtual HWND GetWindowHost() = 0;
  virtual std::string GetWindowTitle() = 0;
  virtual std::string GetWindowClass() = 0;
  virtual std::string GetWindowExe() = 0;
  virtual bool GetClickAnimation(int button) = 0;
  virtual int GetClickColor(int button) = 0;
  virtual int GetClickRadius() = 0;
  virtual bool GetCursor() = 0;
};
