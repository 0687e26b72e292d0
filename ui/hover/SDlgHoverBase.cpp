#include "ui/hover/SDlgHoverBase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

#include "platform/kit/core/kit_defs.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/keyboard/virtual_keys.h"

namespace SOUI {
namespace {

// The press and release the popup took from the control `control` (a widget of its own), handed
// to it once the popup has ended, at the same point of the screen.
void HandOnClick(QWidget& control, POINT at) {
  const QPointF global(at.x, at.y);
  const QPointF local = control.mapFromGlobal(global);
  QCoreApplication::postEvent(&control, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(&control, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
  // The toolkit never saw the pointer enter the control, and would never tell it that it left: the
  // control would keep its hovered look.
  QCoreApplication::postEvent(&control, new QEvent(QEvent::Leave));
}

}  // namespace

SDlgHoverBase::SDlgHoverBase(const std::wstring& layout) : SDlgBase(layout) { SetUseMaskFlag(false); }

BOOL SDlgHoverBase::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                         DWORD msgMapId) {
  if (msg == WM_INITDIALOG) {
    const BOOL handled = SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
    SetCapture();
    return handled;
  }
  if (msg == WM_LBUTTONUP) {
    const BOOL handled = SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
    OnLButtonUp(lParam);
    return handled;
  }
  return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void SDlgHoverBase::OnLButtonUp(LPARAM lParam) {
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(&at);
  if (GetWindowRect().PtInRect(at)) {
    if (GetCapture() != m_hWnd) SetCapture();
    return;
  }
  if (SWindow* control = SWindow::GetCapture()) control->ReleaseCapture();
  const QPointer<QWidget> clicked = ClickedControlAt(at);
  EndDialog(kClosedOutside);
  if (clicked) HandOnClick(*clicked, at);
}

QWidget* SDlgHoverBase::ClickedControlAt(POINT at) const {
  QWidget* control = QApplication::widgetAt(at.x, at.y);
  if (!control || !control->isEnabled()) return nullptr;
  const QWidget* window = control->window();
  if (window == GetNativeWidget() || window->windowFlags().testFlag(Qt::WindowTransparentForInput) ||
      std::find(onlyClose_.begin(), onlyClose_.end(), window) != onlyClose_.end())
    return nullptr;
  return control;
}

BOOL SDlgHoverBase::OnDialogKey(UINT vk) {
  if (vk != VK_ESCAPE) return SDlgBase::OnDialogKey(vk);
  EndDialog(kClosedOutside);
  return TRUE;
}

void SDlgHoverBase::EndDialog(INT_PTR code) {
  ReleaseCapture();
  SDlgBase::EndDialog(code);
}

}  // namespace SOUI
