#include "platform/kit/host/screen_messages.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/core/kit_types.h"
#include "platform/kit/host/SNativeWnd.h"
#include "platform/kit/host/screen_dpi.h"
#include "platform/win32/core/windows.h"

namespace SOUI {
namespace {

class ScreenWatcher : public QObject {
 public:
  ScreenWatcher(HWND hwnd, QWidget* widget) : QObject(widget), hwnd_(hwnd), dpi_(GetLogicalDpiForWindow(hwnd)) {
    widget->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
      Follow(screen);
      PostDisplayChange();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] {
      PostDisplayChange();
      CheckDpi();
    });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { PostDisplayChange(); });
    for (QScreen* screen : QGuiApplication::screens()) Follow(screen);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) CheckDpi();
    return false;
  }

 private:
  void Follow(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] {
      PostDisplayChange();
      CheckDpi();
    });
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { CheckDpi(); });
  }

  void PostDisplayChange() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return;
    const QSize size = primary->geometry().size();
    ::PostMessageW(hwnd_, WM_DISPLAYCHANGE, static_cast<WPARAM>(primary->depth()),
                   MAKELPARAM(size.width(), size.height()));
  }

  // The handler usually resizes the window, which moves it here again: that pass only notes the
  // DPI the window has come to.
  void CheckDpi() {
    const UINT dpi = GetLogicalDpiForWindow(hwnd_);
    if (dpi == 0 || dpi == dpi_) return;
    const UINT old = dpi_;
    dpi_ = dpi;
    if (sending_ || old == 0) return;
    SNativeWnd* wnd = SNativeWnd::FromHwnd(hwnd_);
    if (!wnd) return;
    const CRect rc = wnd->GetWindowRect();
    RECT suggested{rc.left, rc.top, rc.left + ScaledBy(rc.Width(), dpi, old), rc.top + ScaledBy(rc.Height(), dpi, old)};
    sending_ = true;
    ::SendMessageW(hwnd_, WM_DPICHANGED, static_cast<WPARAM>(MAKELONG(static_cast<WORD>(dpi), static_cast<WORD>(dpi))), reinterpret_cast<LPARAM>(&suggested));
    sending_ = false;
    dpi_ = GetLogicalDpiForWindow(hwnd_);
  }

  static LONG ScaledBy(LONG value, UINT numerator, UINT denominator) {
    return static_cast<LONG>(static_cast<long long>(value) * numerator / denominator);
  }

  HWND hwnd_;
  UINT dpi_;
  bool sending_ = false;
};

}  // namespace

void WatchScreenChanges(HWND hwnd, QWidget* widget) {
  if (!hwnd || !widget) return;
  // A window made again on the same widget replaces the watcher of its previous handle.
  for (QObject* child : widget->children()) {
    if (auto* old = dynamic_cast<ScreenWatcher*>(child)) delete old;
  }
  new ScreenWatcher(hwnd, widget);
}

}  // namespace SOUI
