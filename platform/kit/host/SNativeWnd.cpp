#include "platform/kit/host/SNativeWnd.h"

#include <QRegion>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <map>
#include <set>
#include <utility>

#include "platform/kit/host/SApplication.h"
#include "platform/kit/host/host_capture.h"
#include "platform/kit/host/keyboard_grab.h"
#include "platform/kit/host/own_window_ids.h"
#include "platform/kit/host/qt_connection.h"
#include "platform/kit/host/owned_windows.h"
#include "platform/kit/host/screen_messages.h"
#include "platform/signals/display_loss.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"

namespace SOUI {
namespace {

std::map<HWND, SNativeWnd*>& Windows() {
  static std::map<HWND, SNativeWnd*> windows;
  return windows;
}

// The window being made: WM_NCCREATE arrives before CreateWindowExW returns its handle.
SNativeWnd* g_creating = nullptr;
// The window that took the mouse capture last.
SNativeWnd* g_capture = nullptr;

}  // namespace

SNativeWnd::SNativeWnd() = default;

SNativeWnd::~SNativeWnd() {
  keyboardGrab_.reset();
  if (g_capture == this) ReleaseCapture();
  if (m_hWnd) {
    Windows().erase(m_hWnd);
    ::DestroyWindow(m_hWnd);
  }
}

HWND SNativeWnd::SetCapture() {
  const HWND previous = GetCapture();
  g_capture = this;
  GrabHostPointer(widget_);
  return previous;
}

HWND SNativeWnd::GetCapture() {
  return g_capture && HostHoldsPointer(g_capture->widget_) ? g_capture->m_hWnd : nullptr;
}

BOOL SNativeWnd::ReleaseCapture() {
  if (!g_capture) return FALSE;
  SNativeWnd* holder = g_capture;
  g_capture = nullptr;
  if (HostHoldsPointer(holder->widget_)) ReleaseHostPointer(holder->widget_);
  return TRUE;
}

SNativeWnd* SNativeWnd::FromHwnd(HWND hwnd) {
  auto it = Windows().find(hwnd);
  return it == Windows().end() ? nullptr : it->second;
}

LRESULT SNativeWnd::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  SNativeWnd* self = FromHwnd(hwnd);
  if (!self && msg == WM_NCCREATE && g_creating) {
    self = g_creating;
    self->m_hWnd = hwnd;
    Windows()[hwnd] = self;
  }
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  self->EnterUse();
  const LRESULT result = self->HandleMessage(hwnd, msg, wParam, lParam);
  self->LeaveUse();
  return result;
}

LRESULT SNativeWnd::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  BOOL saved = msgHandled_;
  BOOL handled = ProcessWindowMessage(hwnd, msg, wParam, lParam, result, 0);
  msgHandled_ = saved;
  if (!handled) {
    if (msg == WM_CLOSE) {
      DestroyWindow();
      return 0;
    }
    result = DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  if (msg == WM_NCDESTROY) {
    Windows().erase(hwnd);
    ForgetOwnWindow(hwnd);
    // The application's run ends with its main window.
    if (SApplication* app = SApplication::getSingletonPtr(); app && app->GetMainWnd() == hwnd)
      app->GetMsgLoop()->Quit(0);
    m_hWnd = nullptr;
    finalHwnd_ = hwnd;
  }
  return result;
}

void SNativeWnd::LeaveUse() {
  if (--inUse_ > 0 || !finalHwnd_) return;
  OnFinalMessage(std::exchange(finalHwnd_, nullptr));
}

BOOL SNativeWnd::ProcessWindowMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&, DWORD) { return FALSE; }

HWND SNativeWnd::CreateNative(QWidget* widget, const std::wstring& title, DWORD style, DWORD exStyle, int x, int y,
                              int cx, int cy, HWND owner, const std::wstring& className) {
  SApplication* app = SApplication::getSingletonPtr();
  std::wstring cls = !className.empty() ? className : app ? app->GetWndClassName() : std::wstring(kDefaultWndClassName);
  static std::set<std::wstring> registered;
  if (registered.insert(cls).second) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &SNativeWnd::WindowProc;
    wc.lpszClassName = cls.c_str();
    RegisterClassExW(&wc);
  }
  widget_ = widget;
  style_ = style;
  exStyle_ = exStyle;
  owner_ = owner;
  if (widget_) {
    widget_->setWindowTitle(QString::fromStdWString(title));
    ApplyStyles();
    widget_->setGeometry(x, y, cx, cy);
  }
  // A refused window is destroyed inside CreateWindowExW; a window that deletes itself at its
  // final message must still be whole until this function is done with it.
  EnterUse();
  g_creating = this;
  HWND hwnd = CreateWindowExW(exStyle, cls.c_str(), title.c_str(), style, x, y, cx, cy, owner, nullptr, nullptr, this);
  g_creating = nullptr;
  if (hwnd) WatchScreenChanges(hwnd, widget_);
  LeaveUse();
  return hwnd;
}

Qt::WindowFlags SNativeWnd::StyleFlags() const {
  Qt::WindowFlags flags = (popup_ ? Qt::Popup : Qt::Window) | Qt::FramelessWindowHint;
  // Qt's tool type contains its pop-up bits: added to a pop-up it would make a window the window
  // manager frames and that keeps no grab, so a click outside would not close it.
  if ((exStyle_ & WS_EX_TOOLWINDOW) && !popup_) flags |= Qt::Tool;
  // Qt names the owner to the X server (WM_TRANSIENT_FOR) for its transient kinds only: an owned
  // window of ours is a dialog to it.
  if ((flags & Qt::WindowType_Mask) == Qt::Window && OwnerTopWidget())
    flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
  if (exStyle_ & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
  if (exStyle_ & WS_EX_NOACTIVATE) flags |= Qt::WindowDoesNotAcceptFocus;
  if (bypass_) flags |= Qt::BypassWindowManagerHint;
  if ((exStyle_ & WS_EX_LAYERED) && (exStyle_ & WS_EX_TRANSPARENT)) flags |= Qt::WindowTransparentForInput;
  return flags;
}

void SNativeWnd::ApplyStyles() {
  bool visible = widget_->isVisible();
  widget_->setWindowFlags(StyleFlags());
  widget_->setAttribute(Qt::WA_ShowWithoutActivating, (exStyle_ & WS_EX_NOACTIVATE) != 0);
  widget_->setEnabled((style_ & WS_DISABLED) == 0);
  if (visible) widget_->show();
}

void SNativeWnd::SetBypassWindowManager(bool bypass, bool holdKeyboard) {
  bypass_ = bypass;
  if (!widget_) return;
  ApplyStyles();
  if (bypass_ && holdKeyboard) {
    if (!keyboardGrab_) keyboardGrab_ = std::make_unique<KeyboardGrab>(widget_);
  } else {
    keyboardGrab_.reset();
  }
}

bool SNativeWnd::HoldsKeyboard() const { return keyboardGrab_ && keyboardGrab_->IsHeld(); }

QWidget* SNativeWnd::OwnerTopWidget() const {
  SNativeWnd* o = FromHwnd(owner_);
  return o ? o->widget_ : nullptr;
}

void SNativeWnd::AttachToOwner() {
  QWidget* owner = OwnerTopWidget();
  if (!owner || (widget_->windowHandle() && widget_->windowHandle()->transientParent())) return;
  // Owned windows stay above their owner; the native windows exist once shown.
  widget_->winId();
  owner->winId();
  if (widget_->windowHandle() && owner->windowHandle())
    widget_->windowHandle()->setTransientParent(owner->windowHandle());
}

BOOL SNativeWnd::ShowWindow(int cmd) {
  if (!widget_) return FALSE;
  BOOL wasVisible = widget_->isVisible();
  if (cmd != SW_HIDE) AttachToOwner();
  switch (cmd) {
    case SW_HIDE: widget_->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: widget_->showMinimized(); break;
    case SW_SHOWMAXIMIZED: widget_->showMaximized(); break;
    case SW_SHOWNOACTIVATE: {
      bool old = widget_->testAttribute(Qt::WA_ShowWithoutActivating);
      widget_->setAttribute(Qt::WA_ShowWithoutActivating, true);
      widget_->show();
      widget_->setAttribute(Qt::WA_ShowWithoutActivating, old);
      break;
    }
    case SW_RESTORE: widget_->showNormal(); break;
    default:
      widget_->show();
      if (!(exStyle_ & WS_EX_NOACTIVATE)) widget_->activateWindow();
      break;
  }
  if (cmd != SW_HIDE) RecordOwnWindow(m_hWnd, widget_);
  if (cmd != SW_HIDE && cmd != SW_MINIMIZE && cmd != SW_SHOWMINIMIZED) RaiseWindowsOwnedBy(widget_);
  return wasVisible;
}

BOOL SNativeWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (!widget_) return FALSE;
  const bool belowSibling = !(flags & SWP_NOZORDER) && insertAfter != HWND_TOP && insertAfter != HWND_BOTTOM &&
                            insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST;
  if (!(flags & SWP_NOZORDER) && !belowSibling) {
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
      ApplyTopmost(insertAfter == HWND_TOPMOST);
    }
    if (insertAfter != HWND_NOTOPMOST) {
      widget_->raise();
      RaiseWindowsOwnedBy(widget_);
    }
  }
  QRect g = widget_->geometry();
  if (!(flags & SWP_NOMOVE)) g.moveTo(x, y);
  if (!(flags & SWP_NOSIZE)) g.setSize(QSize(cx, cy));
  if (g != widget_->geometry()) widget_->setGeometry(g);
  if (flags & SWP_SHOWWINDOW) ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNOACTIVATE : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) widget_->hide();
  if (belowSibling && widget_->isVisible() && !DisplayLost()) {
    // The stacking request goes out on the platform layer's own connection: Qt's requests (the
    // map of a window just shown) must reach the server first.
    AwaitQtRequestsDone();
    ::SetWindowPos(m_hWnd, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return TRUE;
}

void SNativeWnd::ApplyTopmost(bool top) {
  const DWORD ex = top ? (exStyle_ | WS_EX_TOPMOST) : (exStyle_ & ~WS_EX_TOPMOST);
  if (ex == exStyle_) return;
  exStyle_ = ex;
  QWindow* window = widget_->windowHandle();
  if (!widget_->isVisible() || !window) {
    ApplyStyles();
    return;
  }
  // Qt makes a shown window again for new flags, which loses what other code drew into its native
  // children. Qt keeps the flags for the next time it maps the window; the window manager is told
  // now.
  widget_->overrideWindowFlags(StyleFlags());
  window->setFlags(StyleFlags());
  ::SetWindowPos(m_hWnd, top ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL SNativeWnd::MoveWindow(int x, int y, int cx, int cy, BOOL repaint) {
  if (!widget_) return FALSE;
  widget_->setGeometry(x, y, cx, cy);
  if (repaint) widget_->update();
  return TRUE;
}

BOOL SNativeWnd::MoveWindow(const RECT& rc, BOOL repaint) {
  return MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, repaint);
}

CRect SNativeWnd::GetWindowRect() const {
  if (!widget_) return CRect();
  QRect g = widget_->geometry();
  return CRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
}

CRect SNativeWnd::GetClientRect() const {
  if (!widget_) return CRect();
  return CRect(0, 0, widget_->width(), widget_->height());
}

BOOL SNativeWnd::ClientToScreen(POINT* pt) const {
  if (!widget_ || !pt) return FALSE;
  QRect g = widget_->geometry();
  pt->x += g.x();
  pt->y += g.y();
  return TRUE;
}

BOOL SNativeWnd::ClientToScreen(RECT* rc) const {
  POINT origin{0, 0};
  if (!rc || !ClientToScreen(&origin)) return FALSE;
  rc->left += origin.x;
  rc->right += origin.x;
  rc->top += origin.y;
  rc->bottom += origin.y;
  return TRUE;
}

BOOL SNativeWnd::ScreenToClient(POINT* pt) const {
  if (!widget_ || !pt) return FALSE;
  QRect g = widget_->geometry();
  pt->x -= g.x();
  pt->y -= g.y();
  return TRUE;
}

void SNativeWnd::SetWindowText(const std::wstring& text) {
  if (widget_) widget_->setWindowTitle(QString::fromStdWString(text));
}

std::wstring SNativeWnd::GetWindowText() const {
  return widget_ ? widget_->windowTitle().toStdWString() : std::wstring();
}

BOOL SNativeWnd::EnableWindow(BOOL enable) {
  if (!widget_) return FALSE;
  BOOL wasDisabled = !widget_->isEnabled();
  widget_->setEnabled(enable != FALSE);
  if (enable) style_ &= ~WS_DISABLED;
  else style_ |= WS_DISABLED;
  if (m_hWnd && wasDisabled == (enable != FALSE)) ::SendMessageW(m_hWnd, WM_ENABLE, enable, 0);
  return wasDisabled;
}

BOOL SNativeWnd::IsWindowEnabled() const { return widget_ && widget_->isEnabled(); }
BOOL SNativeWnd::IsWindowVisible() const { return widget_ && widget_->isVisible(); }
BOOL SNativeWnd::IsIconic() const { return widget_ && widget_->isMinimized(); }
BOOL SNativeWnd::IsZoomed() const { return widget_ && (widget_->isMaximized() || widget_->isFullScreen()); }

BOOL SNativeWnd::SetWindowRgn(const RECT* rect, BOOL redraw) {
  if (!widget_) return FALSE;
  if (rect) widget_->setMask(QRegion(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
  else widget_->clearMask();
  if (redraw) widget_->update();
  return TRUE;
}

BOOL SNativeWnd::CenterWindow(HWND center) {
  if (!widget_) return FALSE;
  QRect area;
  RECT frame{};
  if (SNativeWnd* other = FromHwnd(center); other && other->widget_ && other->widget_->isVisible()) {
    area = other->widget_->geometry();
  } else if (center && center != ::GetDesktopWindow() && !FromHwnd(center) && ::GetWindowFrameRect(center, &frame)) {
    area = QRect(QPoint(frame.left, frame.top), QPoint(frame.right - 1, frame.bottom - 1));
  } else {
    // The desktop window spans every monitor here; on its own system it is the primary monitor.
    QScreen* screen = center == ::GetDesktopWindow() || !widget_->screen() ? QGuiApplication::primaryScreen()
                                                                           : widget_->screen();
    if (!screen) return FALSE;
    area = screen->geometry();
  }
  QRect g = widget_->geometry();
  g.moveCenter(area.center());
  widget_->move(g.topLeft());
  return TRUE;
}

BOOL SNativeWnd::SetForegroundWindow() {
  if (!widget_) return FALSE;
  widget_->raise();
  RaiseWindowsOwnedBy(widget_);
  widget_->activateWindow();
  return TRUE;
}

void SNativeWnd::SetFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

BOOL SNativeWnd::Invalidate() {
  if (!widget_) return FALSE;
  widget_->update();
  return TRUE;
}

BOOL SNativeWnd::ModifyStyleEx(DWORD remove, DWORD add) {
  DWORD ex = (exStyle_ & ~remove) | add;
  if (ex == exStyle_) return FALSE;
  exStyle_ = ex;
  if (widget_) ApplyStyles();
  return TRUE;
}

BOOL SNativeWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

LRESULT SNativeWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return m_hWnd ? ::SendMessageW(m_hWnd, msg, wParam, lParam) : 0;
}

BOOL SNativeWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return m_hWnd ? ::PostMessageW(m_hWnd, msg, wParam, lParam) : FALSE;
}

UINT_PTR SNativeWnd::SetTimer(UINT_PTR id, UINT elapse) { return m_hWnd ? ::SetTimer(m_hWnd, id, elapse, nullptr) : 0; }

BOOL SNativeWnd::KillTimer(UINT_PTR id) { return m_hWnd ? ::KillTimer(m_hWnd, id) : FALSE; }

}  // namespace SOUI
