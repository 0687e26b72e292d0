#include "ui/flash/SDlgShinig.h"


#include "foundation/screen/kit_bitmaps.h"
#include "platform/kit/host/kept_host.h"
#include "platform/kit/host/see_through.h"
#include "platform/kit/skin/SSkinImgList.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "ui/flash/flash_fade.h"

namespace {

SOUI::KeptHost<SOUI::SDlgShinig> g_shining;

}  // namespace

namespace SOUI {
namespace {

constexpr float kFlashLevel = 100.0f;
constexpr float kFlashStep = 10.0f;
constexpr DWORD kWindowStyle = WS_POPUP | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT;

}  // namespace

SDlgShinig::SDlgShinig() : SDlgBaseWnd(UIRES.LAYOUT.dlg_shining) {}

HWND SDlgShinig::Create() {
  if (m_hWnd) return m_hWnd;
  if (!SHostWnd::Create(nullptr, kWindowStyle, kWindowExStyle, 0, 0, 0, 0)) return nullptr;
  SendMessage(WM_INITDIALOG);
  ShowWindow(SW_HIDE);
  return m_hWnd;
}

BOOL SDlgShinig::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD msgMapId) {
  if (msg == WM_INITDIALOG) {
    SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
    initialised_ = true;
    result = TRUE;
    return TRUE;
  }
  if (msg == WM_TIMER && wParam == kFadeTimer) {
    OnFadeStep();
    result = 0;
    return TRUE;
  }
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void SDlgShinig::Flash(int left, int top, int right, int bottom) {
  if (!m_hWnd) return;
  level_ = kFlashLevel;
  step_ = kFlashStep;
  SetTimer(kFadeTimer, kFadePeriodMs);
  const CRect rc(left, top, right, bottom);
  TakeScreenBelow(rc);
  ShowOpacity(FlashOpacity(level_));
  SetWindowPos(HWND_TOPMOST, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE);
  ShowWindow(SW_SHOWNOACTIVATE);
}

void SDlgShinig::TakeScreenBelow(const CRect& rc) {
  auto* screen = dynamic_cast<SSkinImgList*>(GetRoot()->GetSkin());
  paintsScreen_ = screen && !IsCompositorRunning();
  if (!paintsScreen_) {
    if (screen) screen->SetImage(nullptr);
    return;
  }
  // A flash that runs over the same rectangle keeps its picture: the screen below cannot have
  // been seen since. Elsewhere the window must not be part of the picture.
  if (IsWindowVisible() && rc == screenRect_) return;
  if (IsWindowVisible()) ShowWindow(SW_HIDE);
  capture_.Create(nullptr, rc.left, rc.top, rc.right, rc.bottom);
  GpBitmap* picture = capture_.Capture();
  screen->SetImage(CreateSouiBitmapFromGdip(picture));
  if (picture) GdipDisposeImage(picture);
  screenRect_ = rc;
}

void SDlgShinig::ShowOpacity(BYTE opacity) {
  opacity_ = opacity;
  SetLayeredAlpha(opacity);
  if (SWindow* layer = FindChildByName(L"wnd_layer"))
    layer->SetAttribute(L"alpha", std::to_wstring(paintsScreen_ ? opacity : 255));
  GetRoot()->Invalidate();
}

void SDlgShinig::OnFadeStep() {
  if (paused_) return;
  level_ -= step_;
  if (level_ <= 0) {
    ShowWindow(SW_HIDE);
    KillTimer(kFadeTimer);
    level_ = kFlashLevel;
    ShowOpacity(255);
    return;
  }
  if (level_ <= kFlashLevel) ShowOpacity(FlashOpacity(level_));
}

}  // namespace SOUI

SOUI::SDlgShinig* GetShiningDlg() {
  return g_shining.Get();
}

void DeleteShiningDlg() {
  g_shining.DestroyAndDelete();
}
