#pragma once
// "wndicon": the icon of another top-level window, drawn over the whole client area. The icon is
// read from the window in the background (CWindowIconReader) when the window is set and again
// after each paint, so it follows the window's changes; the control polls for the result on a
// kit timer and repaints when the icon changed. A window without an icon shows nothing.
//
// Threading: user-interface thread only.
#include "platform/kit/window/SWindow.h"
#include "uikit/controls/wndicon/CWindowIconReader.h"

namespace SOUI {

inline constexpr UINT_PTR kWndiconPollTimer = 1;
inline constexpr UINT kWndiconPollMs = 20;

class SCtrlWndicon : public SWindow {
  SOUI_CLASS_NAME_EX(SCtrlWndicon, SWindow, L"wndicon", Window)
 public:
  // Reads the window's icon again; another window's icon is shown once read. Null shows none.
  void SetHwnd(HWND hwnd);
  HWND GetHwnd() const { return hwnd_; }
  // The icon shown now (null for none).
  IBitmap* GetIcon() const { return icon_; }
  // An icon read is still on its way.
  bool IsReadingIcon() const { return reader_.IsPending(); }

 protected:
  void OnPaint(IRenderTarget* rt) override;
  void OnTimer(UINT_PTR id) override;

 private:
  void StartRead();

  HWND hwnd_ = nullptr;
  CWindowIconReader reader_;
  WindowIconImage shown_;
  CAutoRefPtr<IBitmap> icon_;
};

class SObjectFactoryMgr;
// Makes "wndicon" available to layouts.
void RegisterWndicon(SObjectFactoryMgr* mgr);

}  // namespace SOUI
