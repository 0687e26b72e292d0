#pragma once
// A window of the message core backed by a top-level Qt widget: the handle messages are posted
// and sent to, and the Win32 window operations of that window (show, move, enable, …) done on the
// widget. Derived classes answer messages in ProcessWindowMessage; a handler clears the handled
// flag (SetMsgHandled(FALSE)) to pass a message on.
//
// Threading: user-interface thread only.
#include <QtCore/qnamespace.h>

#include <memory>
#include <string>

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/core/kit_types.h"

class QWidget;

namespace SOUI {

class KeyboardGrab;

class SNativeWnd {
 public:
  SNativeWnd();
  virtual ~SNativeWnd();
  SNativeWnd(const SNativeWnd&) = delete;
  SNativeWnd& operator=(const SNativeWnd&) = delete;

  // The kit window behind one of our handles; null for other handles.
  static SNativeWnd* FromHwnd(HWND hwnd);

  HWND m_hWnd = nullptr;
  HWND GetHwnd() const { return m_hWnd; }
  QWidget* GetNativeWidget() const { return widget_; }

  virtual BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                    DWORD msgMapId = 0);
  // Called after the last message (WM_NCDESTROY) of the window, once no message of this object is
  // being handled any more (nor its creation under way); may delete the object.
  virtual void OnFinalMessage(HWND) {}

  BOOL IsMsgHandled() const { return msgHandled_; }
  void SetMsgHandled(BOOL handled) { msgHandled_ = handled; }

  // Window operations with Win32's meanings.
  BOOL ShowWindow(int cmd);
  BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
  BOOL MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE);
  BOOL MoveWindow(const RECT& rc, BOOL repaint = TRUE);
  CRect GetWindowRect() const;
  CRect GetClientRect() const;
  BOOL ClientToScreen(POINT* pt) const;
  // Both corners of a client rectangle (a control's, a part of one) in screen coordinates.
  BOOL ClientToScreen(RECT* rc) const;
  BOOL ScreenToClient(POINT* pt) const;
  void SetWindowText(const std::wstring& text);
  std::wstring GetWindowText() const;
  BOOL EnableWindow(BOOL enable);
  BOOL IsWindowEnabled() const;
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;
  // Maximised, or full screen (the maximised state of windows that maximise to full screen).
  BOOL IsZoomed() const;
  // Only the rectangle (client coordinates) shows and takes the mouse; the rest of the window is
  // cut away, so what lies below shows and gets the mouse there. Null gives the whole window back.
  BOOL SetWindowRgn(const RECT* rect, BOOL redraw = TRUE);
  // Centres the window on another one: ours, another program's (with its frame), the desktop
  // window (the primary monitor); on the window's screen for null or a window that is gone.
  BOOL CenterWindow(HWND center = nullptr);
  BOOL SetForegroundWindow();
  void SetFocus();
  BOOL Invalidate();
  DWORD GetStyle() const { return style_; }
  DWORD GetExStyle() const { return exStyle_; }
  BOOL ModifyStyleEx(DWORD remove, DWORD add);
  HWND GetOwner() const { return owner_; }
  BOOL DestroyWindow();
  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
  BOOL KillTimer(UINT_PTR id);
  // The mouse capture (see host_capture.h): presses and releases anywhere reach this window.
  // SetCapture answers the window that held it before.
  HWND SetCapture();
  // The window holding the capture; null when none does (or a control took it over).
  static HWND GetCapture();
  static BOOL ReleaseCapture();
  // A window that no window manager places, frames or stacks (X override-redirect), so it stays
  // where it is put, over every managed window. Such a window gets no focus from anybody: with
  // `holdKeyboard` it takes every key while it shows.
  void SetBypassWindowManager(bool bypass, bool holdKeyboard);
  // Whether the window holds the keyboard now (it may take a moment after it shows).
  bool HoldsKeyboard() const;

 protected:
  // Registers the handle with the message core for `widget` (none for a window without a screen
  // presence); sends WM_NCCREATE and WM_CREATE. The class is the application's window class
  // unless one is named. Null when the window was refused.
  HWND CreateNative(QWidget* widget, const std::wstring& title, DWORD style, DWORD exStyle, int x, int y, int cx,
                    int cy, HWND owner, const std::wstring& className = std::wstring());
  // Applies the window styles to the widget's window flags.
  void ApplyStyles();
  // The Qt window flags the styles ask for.
  Qt::WindowFlags StyleFlags() const;
  // Turns "always on top" on or off; a window on the screen keeps its native window (and the native
  // children in it, such as a preview's) rather than being made again.
  void ApplyTopmost(bool top);
  // A popup closes when the mouse is pressed outside it (menus).
  void SetPopup(bool popup) { popup_ = popup; }
  // Marks a stretch of code that uses this object: its final message waits for the outermost one
  // to end. LeaveUse may run OnFinalMessage: nothing of the object may be touched after it.
  void EnterUse() { ++inUse_; }
  void LeaveUse();

 private:
  // The widget of the owner when the owner is one of ours.
  QWidget* OwnerTopWidget() const;
  void AttachToOwner();
  static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  QWidget* widget_ = nullptr;
  DWORD style_ = 0;
  DWORD exStyle_ = 0;
  HWND owner_ = nullptr;
  bool popup_ = false;
  bool bypass_ = false;
  std::unique_ptr<KeyboardGrab> keyboardGrab_;
  BOOL msgHandled_ = TRUE;
  int inUse_ = 0;
  HWND finalHwnd_ = nullptr;  // set once WM_NCDESTROY came while the object was in use
};

}  // namespace SOUI
