#include "platform/kit/controls/combo/drop_arrow.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace SOUI {
namespace {

// At 100 %: the chevron is 9 px wide and 5 high, its stroke 1 px.
constexpr double kHalfWidth = 4;
constexpr double kStroke = 1;

QColor ArrowColour(DropArrowState state) {
  switch (state) {
    case DropArrowState::kHover: return QColor(0x2E, 0x8B, 0xFF);
    case DropArrowState::kDropped: return QColor(0x1F, 0x6F, 0xD6);
    case DropArrowState::kDisabled: return QColor(0xC8, 0xC8, 0xC8);
    default: return QColor(0x88, 0x88, 0x88);
  }
}

}  // namespace

void DrawDropArrow(QPainter* painter, const CRect& button, int scalePercent, DropArrowState state) {
  const int half = std::max(2, static_cast<int>(std::lround(kHalfWidth * scalePercent / 100)));
  const int stroke = std::max(1, static_cast<int>(std::lround(kStroke * scalePercent / 100)));
  const CPoint c = button.CenterPoint();
  const int top = c.y - half / 2;
  const QColor colour = ArrowColour(state);
  // Each step down moves both arms one pixel in; the arms meet on the middle column.
  for (int step = 0; step <= half; ++step) {
    painter->fillRect(c.x - half + step, top + step, stroke, stroke, colour);
    painter->fillRect(c.x + half - step - stroke + 1, top + step, stroke, stroke, colour);
  }
}

}  // namespace SOUI
