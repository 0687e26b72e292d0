#include "uikit/controls/tabctrlex/tab_sections.h"

#include <algorithm>
#include <cstddef>

namespace SOUI {

int SectionTop(const std::vector<int>& heights, int index) {
  const std::size_t end = std::min(heights.size(), static_cast<std::size_t>(std::max(index, 0)));
  int top = 0;
  for (std::size_t i = 0; i < end; ++i) top += heights[i];
  return top;
}

int SectionAt(const std::vector<int>& heights, int y) {
  int bottom = 0;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    bottom += heights[i];
    if (y < bottom) return static_cast<int>(i);
  }
  return -1;
}

bool StretchLastSection(std::vector<int>& heights, int viewHeight) {
  if (heights.empty() || heights.back() >= viewHeight) return false;
  heights.back() = viewHeight;
  return true;
}

}  // namespace SOUI
