#include "platform/kit/dialogs/color_field.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kFieldWidth = 180;
constexpr int kFieldHeight = 160;
constexpr int kBarWidth = 16;
constexpr int kMarkRadius = 5;

int Scale(int pos, int length) { return std::clamp(pos * kHlsMax / std::max(1, length - 1), 0, kHlsMax); }
int Unscale(int value, int length) { return value * (length - 1) / kHlsMax; }

}  // namespace

void DragPicker::mousePressEvent(QMouseEvent* e) { Pick(e->position().toPoint()); }

void DragPicker::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() & Qt::LeftButton) Pick(e->position().toPoint());
}

QColor FromHls(int hue, int lum, int sat) {
  // Hue wraps: kHlsMax is the same red as 0.
  return QColor::fromHslF((hue % kHlsMax) / static_cast<float>(kHlsMax), sat / static_cast<float>(kHlsMax),
                          lum / static_cast<float>(kHlsMax));
}

HueSatField::HueSatField(QWidget* parent) : DragPicker(parent), spectrum_(kFieldWidth, kFieldHeight, QImage::Format_RGB32) {
  setFixedSize(kFieldWidth, kFieldHeight);
  for (int y = 0; y < kFieldHeight; ++y)
    for (int x = 0; x < kFieldWidth; ++x)
      spectrum_.setPixel(x, y, FromHls(Scale(x, kFieldWidth), kHlsMax / 2, kHlsMax - Scale(y, kFieldHeight)).rgb());
}

void HueSatField::SetHueSat(int hue, int sat) {
  hue_ = hue;
  sat_ = sat;
  update();
}

void HueSatField::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, spectrum_);
  p.setPen(Qt::black);
  const QPoint mark(Unscale(hue_, kFieldWidth), Unscale(kHlsMax - sat_, kFieldHeight));
  p.drawEllipse(mark, kMarkRadius, kMarkRadius);
}

void HueSatField::Pick(QPoint at) {
  SetHueSat(Scale(at.x(), kFieldWidth), kHlsMax - Scale(at.y(), kFieldHeight));
  if (onPick) onPick(hue_, sat_);
}

LumBar::LumBar(QWidget* parent) : DragPicker(parent) { setFixedSize(kBarWidth + kMarkRadius * 2, kFieldHeight); }

void LumBar::SetHls(int hue, int lum, int sat) {
  hue_ = hue;
  lum_ = lum;
  sat_ = sat;
  update();
}

void LumBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (int y = 0; y < kFieldHeight; ++y) {
    p.setPen(FromHls(hue_, kHlsMax - Scale(y, kFieldHeight), sat_));
    p.drawLine(0, y, kBarWidth - 1, y);
  }
  const int markY = Unscale(kHlsMax - lum_, kFieldHeight);
  p.setPen(Qt::black);
  p.setBrush(Qt::black);
  const QPoint arrow[] = {{kBarWidth + 1, markY}, {width() - 1, markY - kMarkRadius}, {width() - 1, markY + kMarkRadius}};
  p.drawPolygon(arrow, 3);
}

void LumBar::Pick(QPoint at) {
  lum_ = kHlsMax - Scale(at.y(), kFieldHeight);
  update();
  if (onPick) onPick(lum_);
}
