#include "ui/magnifier/SDlgMagnifier.h"

#include <string>
#include <utility>

#include "platform/kit/host/SApplication.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/pointer_state.h"
#include "platform/win32/process/window_functions.h"
#include "ui/magnifier/SCtrlMagnifier.h"
#include "ui/magnifier/magnifier_geometry.h"

namespace SOUI {
namespace {

constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
constexpr LRESULT kAnswered = static_cast<LRESULT>(0x80004001L);  // E_NOTIMPL, as the messages are answered

}  // namespace

SDlgMagnifier::SDlgMagnifier() : SDlgBaseWnd(std::wstring()) {}

HWND SDlgMagnifier::Create(HWND owner) {
  if (!SHostWnd::Create(owner, WS_POPUP, kExStyle, 0, 0, 0, 0)) return nullptr;
  // Without a layout the window would follow its content's size, which is none.
  const std::wstring side = std::to_wstring(kSide);
  SetHostAttribute(L"size", side + L"," + side);
  magnifier_ = SApplication::getSingleton().CreateObjectAs<SCtrlMagnifier>(SCtrlMagnifier::GetClassName(), Window);
  if (magnifier_) {
    magnifier_->SetAttribute(L"pos", L"0,0,-0,-0", TRUE);
    if (source_) magnifier_->SetPictureSource(source_);
    GetRoot()->InsertChild(magnifier_);
  }
  UpdateLayout();
  ShowWindow(SW_SHOWNOACTIVATE);
  return m_hWnd;
}

void SDlgMagnifier::Update(bool post) {
  if (!magnifier_ || !m_hWnd || !::IsWindow(m_hWnd)) return;
  if (post) {
    PostMessage(WM_MAGNIFIER_UPDATE);
    return;
  }
  Place();
  magnifier_->StartCapture();
}

void SDlgMagnifier::Place() {
  const int side = ScaleLength(kSide, GetScale());
  POINT cursor{};
  GetCursorPos(&cursor);
  const POINT at = PlaceMagnifier(cursor, side, magnifier_->GetEffectiveZoom(), magnifier_->GetScreenBounds());
  SetWindowPos(nullptr, at.x, at.y, side, side, SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateLayout();
  ShowWindow(SW_SHOWNOACTIVATE);
}

void SDlgMagnifier::Close() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
  magnifier_ = nullptr;
}

void SDlgMagnifier::SetPictureSource(MagnifierPictureSource source) {
  source_ = std::move(source);
  if (magnifier_) magnifier_->SetPictureSource(source_);
}

BOOL SDlgMagnifier::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                         DWORD msgMapId) {
  if (msg == WM_MAGNIFIER_UPDATE) {
    Update(false);
    result = kAnswered;
    return TRUE;
  }
  if (msg == WM_MAGNIFIER_FRAME) {
    GetRoot()->Invalidate();
    result = kAnswered;
    return TRUE;
  }
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

}  // namespace SOUI
