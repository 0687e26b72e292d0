#include "platform/kit/host/popup_shadow.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/kit/host/see_through.h"
#include "platform/kit/host/qt_connection.h"

namespace SOUI {
namespace {

// Under half opaque everywhere, so that a window cut to its half-opaque pixels shows none of it.
constexpr double kDarkestAlpha = 80;

// The shadow's alpha at a distance from the shape casting it: falling off softly to nothing at
// the blur's end.
int ShadowAlpha(double distance) {
  if (distance >= kPopupShadowBlur) return 0;
  const double fade = 1.0 - distance / kPopupShadowBlur;
  return static_cast<int>(std::lround(kDarkestAlpha * fade * fade));
}

}  // namespace

std::unique_ptr<PopupShadow> PopupShadow::Under(QWidget* popup) {
  if (!IsCompositorRunning()) return nullptr;
  return std::unique_ptr<PopupShadow>(new PopupShadow(popup));
}

PopupShadow::PopupShadow(QWidget* popup)
    : QWidget(nullptr, Qt::Tool | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
      popup_(popup) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  seeThrough_ = std::make_unique<SeeThroughShape>(this);
  popup_->installEventFilter(this);
}

PopupShadow::~PopupShadow() = default;

bool PopupShadow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != popup_) return false;
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize: FollowPopup(); break;
    case QEvent::Show:
      FollowPopup();
      show();
      StackBelowPopup();
      break;
    case QEvent::Hide: hide(); break;
    default: break;
  }
  return false;
}

void PopupShadow::FollowPopup() {
  setGeometry(popup_->geometry().adjusted(-kPopupShadowBlur, kPopupShadowOffset - kPopupShadowBlur, kPopupShadowBlur,
                                          kPopupShadowOffset + kPopupShadowBlur));
}

void PopupShadow::StackBelowPopup() {
  xcb_connection_t* c = QtConnection();
  if (!c) return;
  const uint32_t below[] = {static_cast<uint32_t>(popup_->winId()), XCB_STACK_MODE_BELOW};
  xcb_configure_window(c, static_cast<xcb_window_t>(winId()), XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                       below);
  xcb_flush(c);
}

QRect PopupShadow::PopupRect() const {
  return QRect(kPopupShadowBlur, kPopupShadowBlur - kPopupShadowOffset, width() - 2 * kPopupShadowBlur,
               height() - 2 * kPopupShadowBlur);
}

void PopupShadow::paintEvent(QPaintEvent*) {
  // The popup casts the shadow from a little lower than it lies.
  const QRect caster = PopupRect().translated(0, kPopupShadowOffset);
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const int dy = std::max({caster.top() - y, y - caster.bottom(), 0});
    for (int x = 0; x < image.width(); ++x) {
      const int dx = std::max({caster.left() - x, x - caster.right(), 0});
      line[x] = qRgba(0, 0, 0, ShadowAlpha(std::hypot(dx, dy)));
    }
  }
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, image);
  // Nothing of the shadow may blend into the popup's own translucent pixels.
  painter.fillRect(PopupRect(), Qt::transparent);
}

}  // namespace SOUI
