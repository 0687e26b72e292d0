#include "ui/tips/tip_geometry.h"

namespace {

constexpr int kBubbleGapAbove = 5;
constexpr int kBubbleLeftOfAnchor = 15;
constexpr int kIconBand = 65;
constexpr int kTextLine = 16;

}  // namespace

int ScaleLengthHalfUp(int length, int scalePercent) { return (length * scalePercent + 50) / 100; }

POINT HintBubbleTopLeft(POINT anchor, int bubbleHeight, int scalePercent) {
  const int above = ScaleLengthHalfUp(kBubbleGapAbove, scalePercent);
  const int left = ScaleLengthHalfUp(kBubbleLeftOfAnchor, scalePercent);
  return POINT{anchor.x - left, anchor.y - above - bubbleHeight};
}

int FinishTipHeight(int height, bool hasIcon, bool hasMainLine, bool hasDescription) {
  if (!hasIcon) height -= kIconBand;
  if (!hasDescription) height -= kTextLine;
  if (!hasMainLine) height -= kTextLine;
  return height;
}
