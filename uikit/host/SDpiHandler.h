#pragma once
// DPI and display changes of a host window, mixed into a host class T (an SHostWnd): a window
// takes the scale of its screen when its dialog initialisation arrives, a new DPI rescales the
// window's layout and keeps its size in proportion (at least the layout's minimum size at the new
// scale), a display change grows a window lower than its minimum size. The DPI rules apply only
// while the kit's default size unit is dp.
//
// Threading: user-interface thread only.
#include <algorithm>

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "uikit/host/dpi_scale.h"
#include "uikit/host/window_dpi.h"

namespace SOUI {

template <class T>
class SDpiHandler {
 public:
  virtual ~SDpiHandler() = default;

  // Rescales to `scale` percent and moves the window to the suggested rectangle's corner.
  virtual int OnDpiChanged(WORD scale, const RECT* suggested) {
    T* host = static_cast<T*>(this);
    SWindow* root = host->GetRoot();
    int old = root->GetScale();
    if (scale == old || old <= 0) return 0;
    CRect rc = root->GetWindowRect();
    float factor = static_cast<float>(scale) / static_cast<float>(old);
    int cx = static_cast<int>(factor * static_cast<float>(rc.Width()));
    int cy = static_cast<int>(factor * static_cast<float>(rc.Height()));
    CSize minimum = host->GetMinSize(scale);
    host->SetScale(scale);
    host->SetWindowPos(nullptr, suggested->left, suggested->top, std::max<int>(cx, minimum.cx),
                       std::max<int>(cy, minimum.cy), SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
  }

  // The DPI rules, run after the host's own message map and the kit's: the dialog initialisation
  // scales the window to its screen's DPI about its centre, WM_DPICHANGED rescales it. Never
  // consumes a message.
  BOOL ProcessWindowMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT&, DWORD = 0) {
    if (SLayoutSize::defUnit() != SLayoutSize::dp) return FALSE;
    if (msg == WM_INITDIALOG) {
      T* host = static_cast<T*>(this);
      int scale = NormalizeScale(GetDpiPercentForWindow(host->m_hWnd));
      CRect suggested = ScaleAboutCentre(host->GetWindowRect(), scale);
      OnDpiChanged(static_cast<WORD>(scale), &suggested);
    } else if (msg == WM_DPICHANGED) {
      int scale = NormalizeScale(DpiToPercent(HIWORD(wParam)));
      OnDpiChanged(static_cast<WORD>(scale), reinterpret_cast<const RECT*>(lParam));
    }
    return FALSE;
  }

  // WM_DISPLAYCHANGE with the new screen size in lParam.
  void OnDisplayChange(LPARAM lParam) {
    T* host = static_cast<T*>(this);
    CRect rc = host->GetWindowRect();
    CSize current(rc.Width(), rc.Height());
    CSize fitted = FitToMinimum(current, host->GetMinSize(host->GetScale()), CSize(LOWORD(lParam), HIWORD(lParam)));
    if (!(fitted == current)) host->MoveWindow(rc.left, rc.top, fitted.cx, fitted.cy, TRUE);
  }
};

}  // namespace SOUI
