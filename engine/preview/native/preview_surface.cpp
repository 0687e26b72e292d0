#include "engine/preview/native/preview_surface.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/kit/core/kit_defs.h"
#include "platform/win32/core/windows.h"

namespace {

constexpr char kSurfaceName[] = "preview-surface";

WPARAM KeyFlags(const QMouseEvent* e) {
  WPARAM flags = 0;
  if (e->buttons() & Qt::LeftButton) flags |= SOUI::MK_LBUTTON;
  if (e->buttons() & Qt::RightButton) flags |= SOUI::MK_RBUTTON;
  if (e->buttons() & Qt::MiddleButton) flags |= SOUI::MK_MBUTTON;
  if (e->modifiers() & Qt::ShiftModifier) flags |= SOUI::MK_SHIFT;
  if (e->modifiers() & Qt::ControlModifier) flags |= SOUI::MK_CONTROL;
  return flags;
}

LPARAM PointParam(const QPoint& p) {
  return static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(p.y())) << 16) | static_cast<WORD>(p.x()));
}

// A widget Qt never paints: everything on it comes from the renderer. It fills its host widget.
class PreviewSurface : public QWidget {
 public:
  PreviewSurface(QWidget* host, HWND hwnd) : QWidget(host), hwnd_(hwnd) {
    setObjectName(kSurfaceName);
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setGeometry(0, 0, host->width(), host->height());
    host->installEventFilter(this);
  }

  // Whether the surface is on the screen: shown, in a top-level window the window system shows
  // (hidden or iconified, it is not exposed; minimised where nothing iconifies it, it still is).
  // The host hears of each change. The top-level window is held by a guarded pointer: one made
  // again where a destroyed one stood is another window, whose exposure must be watched too.
  void ReportOnScreen() {
    QWindow* top = window()->windowHandle();
    if (top && top != watchedTop_) {
      top->installEventFilter(this);
      watchedTop_ = top;
    }
    const bool onScreen = isVisible() && top && top->isExposed();
    if (reported_ == onScreen) return;
    reported_ = onScreen;
    if (IsWindow(hwnd_)) SendMessageW(hwnd_, WM_PREVIEW_ONSCREEN, onScreen ? TRUE : FALSE, 0);
  }

  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == parent() && e->type() == QEvent::Resize) setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    if (watched == watchedTop_ && e->type() == QEvent::Expose) ReportOnScreen();
    return false;
  }
  void showEvent(QShowEvent*) override { ReportOnScreen(); }
  void hideEvent(QHideEvent*) override { ReportOnScreen(); }
  void paintEvent(QPaintEvent*) override {
    if (IsWindow(hwnd_)) PostMessageW(hwnd_, WM_PREVIEW_EXPOSED, 0, 0);
  }
  void mouseMoveEvent(QMouseEvent* e) override { Forward(WM_MOUSEMOVE, e); }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) Forward(WM_LBUTTONDOWN, e);
    else if (e->button() == Qt::RightButton) Forward(WM_RBUTTONDOWN, e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) Forward(WM_LBUTTONUP, e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) Forward(WM_LBUTTONDBLCLK, e);
  }

 private:
  void Forward(UINT msg, QMouseEvent* e) {
    if (IsWindow(hwnd_)) SendMessageW(hwnd_, msg, KeyFlags(e), PointParam(e->position().toPoint()));
  }

  HWND hwnd_;
  QPointer<QWindow> watchedTop_;
  bool reported_ = false;
};

QWidget* Surface(HWND hwnd) {
  SOUI::SNativeWnd* wnd = SOUI::SNativeWnd::FromHwnd(hwnd);
  QWidget* host = wnd ? wnd->GetNativeWidget() : nullptr;
  return host ? host->findChild<QWidget*>(kSurfaceName, Qt::FindDirectChildrenOnly) : nullptr;
}

Qt::CursorShape Shape(HandleCursor cursor) {
  switch (cursor) {
    case HandleCursor::SizeWE: return Qt::SizeHorCursor;
    case HandleCursor::SizeNS: return Qt::SizeVerCursor;
    case HandleCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case HandleCursor::SizeNESW: return Qt::SizeBDiagCursor;
    case HandleCursor::SizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

bool AttachPreviewSurface(SOUI::SNativeWnd* wnd, HWND parent) {
  SOUI::SNativeWnd* parentWnd = SOUI::SNativeWnd::FromHwnd(parent);
  QWidget* host = wnd ? wnd->GetNativeWidget() : nullptr;
  if (!host || !parentWnd || !parentWnd->GetNativeWidget()) return false;
  host->setParent(parentWnd->GetNativeWidget(), Qt::Widget);
  auto* surface = new PreviewSurface(host, wnd->GetHwnd());
  host->show();
  host->raise();
  surface->show();
  surface->raise();
  surface->winId();  // the renderer needs the native window now
  surface->ReportOnScreen();
  return true;
}

unsigned long PreviewSurfaceWindowId(HWND hwnd) {
  QWidget* surface = Surface(hwnd);
  return surface ? static_cast<unsigned long>(surface->winId()) : 0;
}

void SetPreviewCursor(HWND hwnd, HandleCursor cursor) {
  if (cursor == HandleCursor::Unchanged) return;
  if (QWidget* surface = Surface(hwnd)) surface->setCursor(Shape(cursor));
}

void SetPreviewCapture(HWND hwnd) {
  if (QWidget* surface = Surface(hwnd)) surface->grabMouse();
}

void ReleasePreviewCapture(HWND hwnd) {
  if (QWidget* surface = Surface(hwnd)) surface->releaseMouse();
}

POINT PreviewClientToScreen(HWND hwnd, POINT client) {
  QWidget* surface = Surface(hwnd);
  if (!surface) return client;
  QPoint p = surface->mapToGlobal(QPoint(client.x, client.y));
  return POINT{p.x(), p.y()};
}
