#include "ui/caption/caption_menu.h"

#include <cmath>

namespace {

constexpr double kGapAt100Percent = 10;

}  // namespace

POINT CaptionMenuOrigin(const RECT& buttonOnScreen, int scalePercent) {
  const int gap = static_cast<int>(std::floor(scalePercent * kGapAt100Percent / 100 + 0.5));
  return POINT{buttonOnScreen.left, buttonOnScreen.bottom + gap};
}
