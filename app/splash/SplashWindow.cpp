#include "app/splash/SplashWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 240;
constexpr int kFrameSize = 96;
constexpr int kFrameMs = 100;
constexpr int kBarMargin = 40;
constexpr int kBarHeight = 6;
const QColor kBackground(0x2B, 0x2B, 0x2B);
const QColor kBarEmpty(0x55, 0x55, 0x55);
const QColor kBarFull(0x2E, 0x8B, 0xFF);
const QColor kText(0xFF, 0xFF, 0xFF);

}  // namespace

SplashWindow::SplashWindow(const QString& resourceDir)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setFixedSize(kWidth, kHeight);
  setWindowTitle(QStringLiteral("Velmaris"));
  const QDir dir(resourceDir);
  for (int i = 0;; ++i) {
    QPixmap frame(dir.filePath(QStringLiteral("frame%1.png").arg(i)));
    if (frame.isNull()) break;
    frames_.push_back(frame.scaled(kFrameSize, kFrameSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  connect(&animation_, &QTimer::timeout, this, [this] {
    if (frames_.empty()) return;
    frame_ = (frame_ + 1) % frames_.size();
    update();
  });
  animation_.start(kFrameMs);
}

void SplashWindow::SetProgress(int percent) {
  progress_ = percent;
  update();
}

void SplashWindow::SetState(const QString& text) {
  state_ = text;
  update();
}

void SplashWindow::ShowCentred() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - kWidth) / 2, area.top() + (area.height() - kHeight) / 2);
  }
  show();
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), kBackground);
  if (!frames_.empty()) p.drawPixmap((kWidth - kFrameSize) / 2, 30, frames_[frame_]);
  // Progress past 100 keeps the bar full; the figure says what was sent.
  const int barWidth = kWidth - 2 * kBarMargin;
  const int barTop = 30 + kFrameSize + 24;
  p.fillRect(kBarMargin, barTop, barWidth, kBarHeight, kBarEmpty);
  p.fillRect(kBarMargin, barTop, barWidth * std::clamp(progress_, 0, 100) / 100, kBarHeight, kBarFull);
  p.setPen(kText);
  QFont font = p.font();
  font.setPixelSize(14);
  p.setFont(font);
  const QRect textRow(kBarMargin, barTop + 14, barWidth, 20);
  p.drawText(textRow, Qt::AlignLeft | Qt::AlignVCenter, state_);
  p.drawText(textRow, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(progress_));
}
