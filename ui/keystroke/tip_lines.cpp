#include "ui/keystroke/tip_lines.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWorkAreaInset = 50;
constexpr int kAlphaStep = 16;
constexpr int kFullAlpha = 255;

}  // namespace

int ShownAlpha(float level) {
  if (!(level > 0)) return 0;
  const int steps = static_cast<int>(std::ceil(std::min(level, static_cast<float>(kFullAlpha)) / kAlphaStep));
  return std::min(kFullAlpha, steps * kAlphaStep);
}

std::vector<KeyTipLine> KeyTipLooks(const std::vector<KeyDisplayItem>& items) {
  std::vector<KeyTipLine> looks;
  looks.reserve(items.size());
  for (const KeyDisplayItem& item : items) looks.push_back(KeyTipLine{item.text, ShownAlpha(item.level)});
  return looks;
}

std::vector<KeyTipLine> ArrangeKeyTipLines(const std::vector<KeyDisplayItem>& items, int lineCount, bool lowerHalf) {
  std::vector<KeyTipLine> lines(static_cast<size_t>(std::max(0, lineCount)));
  const size_t shown = std::min(items.size(), lines.size());
  const size_t firstShown = items.size() - shown;
  for (size_t k = 0; k < shown; ++k) {
    const KeyDisplayItem& item = items[firstShown + k];  // k-th oldest of those shown
    const size_t line = lowerHalf ? lines.size() - shown + k : shown - 1 - k;
    lines[line] = KeyTipLine{item.text, ShownAlpha(item.level)};
  }
  return lines;
}

bool SitsInLowerHalf(const RECT& window, const RECT& monitor) {
  return window.top - monitor.top >= monitor.bottom - window.bottom;
}

RECT KeyTipPlacement(const RECT& workArea, int width, int height) {
  const LONG left = workArea.left + kWorkAreaInset;
  const LONG bottom = workArea.bottom - kWorkAreaInset;
  return RECT{left, bottom - height, left + width, bottom};
}

SIZE KeyTipRoom(const RECT& workArea) {
  const LONG width = workArea.right - workArea.left - 2 * kWorkAreaInset;
  const LONG height = workArea.bottom - workArea.top - 2 * kWorkAreaInset;
  return SIZE{std::max<LONG>(1, width), std::max<LONG>(1, height)};
}

RECT KeepKeyTipInside(const RECT& window, const RECT& workArea) {
  const LONG width = std::min(window.right - window.left, workArea.right - workArea.left);
  const LONG height = std::min(window.bottom - window.top, workArea.bottom - workArea.top);
  const LONG left = std::clamp(window.left, workArea.left, workArea.right - width);
  const LONG top = std::clamp(window.top, workArea.top, workArea.bottom - height);
  return RECT{left, top, left + width, top + height};
}
