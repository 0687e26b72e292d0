#include "app/splash/SplashWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

#include "platform/kit/layout/SLayoutSize.h"

namespace {

constexpr int kFrameMs = 100;
constexpr int kBaseDpi = 96;
// Sizes at 100 %.
constexpr int kWidth = 360;
constexpr int kHeight = 240;
constexpr int kFrameSize = 96;
constexpr int kFrameTop = 30;
constexpr int kBarMargin = 40;
constexpr int kBarGap = 24;
constexpr int kBarHeight = 6;
constexpr int kTextGap = 14;
constexpr int kTextHeight = 20;
constexpr int kTextPixels = 14;
const QColor kBackground(0x2B, 0x2B, 0x2B);
const QColor kBarEmpty(0x55, 0x55, 0x55);
const QColor kBarFull(0x2E, 0x8B, 0xFF);
const QColor kText(0xFF, 0xFF, 0xFF);

// The primary monitor's scale at the kit's steps, which every window of the program takes.
int PrimaryScreenScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? qRound(screen->logicalDotsPerInch()) : kBaseDpi;
  return SOUI::NormalizeScale(dpi * 100 / kBaseDpi);
}

}  // namespace

SplashWindow::SplashWindow(const QString& resourceDir)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      scale_(PrimaryScreenScale()) {
  setFixedSize(Scaled(kWidth), Scaled(kHeight));
  setWindowTitle(QStringLiteral("Velmaris"));
  const QDir dir(resourceDir);
  for (int i = 0;; ++i) {
    QPixmap frame(dir.filePath(QStringLiteral("frame%1.png").arg(i)));
    if (frame.isNull()) break;
    const int side = Scaled(kFrameSize);
    frames_.push_back(frame.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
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
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  show();
}

int SplashWindow::Scaled(int size) const { return size * scale_ / 100; }

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), kBackground);
  if (!frames_.empty()) p.drawPixmap((width() - Scaled(kFrameSize)) / 2, Scaled(kFrameTop), frames_[frame_]);
  // Progress past 100 keeps the bar full; the figure says what was sent.
  const int barLeft = Scaled(kBarMargin);
  const int barWidth = width() - 2 * barLeft;
  const int barTop = Scaled(kFrameTop + kFrameSize + kBarGap);
  p.fillRect(barLeft, barTop, barWidth, Scaled(kBarHeight), kBarEmpty);
  p.fillRect(barLeft, barTop, barWidth * std::clamp(progress_, 0, 100) / 100, Scaled(kBarHeight), kBarFull);
  p.setPen(kText);
  QFont font = p.font();
  font.setPixelSize(Scaled(kTextPixels));
  p.setFont(font);
  const QRect textRow(barLeft, barTop + Scaled(kTextGap), barWidth, Scaled(kTextHeight));
  p.drawText(textRow, Qt::AlignLeft | Qt::AlignVCenter, state_);
  p.drawText(textRow, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(progress_));
}
