#pragma once
// The window source: records one application window through "window_capture". Its size is the
// one libobs reports, which follows the window.
//
// Threading: user-interface thread only.
#include "engine/sources/CObsRecSrcBase.h"
#include "engine/sources/IRecSrcWindow.h"

class CObsRecSrcWindow : public CObsRecSrcBase<IRecSrcWindow> {
 public:
  CObsRecSrcWindow();

  int GetType() override;
  IRecSrc* Clone() override;

  void SetWindowHost(HWND hwnd) override;
  void SetWindowTitle(const char* title) override;
  void SetWindowClass(const char* className) override;
  void SetWindowExe(const char* exePath) override;
  void SetReserved(int value) override;
  void SetCursor(bool on) override;
  void SetClickAnimation(int button, bool on) override;
  void SetClickColor(int button, int color) override;
  void SetClickRadius(int button, int radius) override;
  std::vector<std::string> GetWindowList() override;
  HWND GetWindowHost() override;
  std::string GetWindowTitle() override;
  std::string GetWindowClass() override;
  std::string GetWindowExe() override;
  bool GetClickAnimation(int button) override;
  int GetClickColor(int button) override;
  int GetClickRadius() override;
  bool GetCursor() override;
};

// The creator the source factory registers for RecSrcWindow.
IRecSrc* CreateWindowSource();
