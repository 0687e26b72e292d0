#pragma once
// The pages of the tab control lie one below the other in a scroll view, each taking a section
// of the view as high as the page. These functions turn section heights into scroll positions
// and back.
//
// Threading: pure functions, callable from any thread.
#include <vector>

namespace SOUI {

// Where the section `index` begins: the heights of the sections above it added up.
int SectionTop(const std::vector<int>& heights, int index);

// The section that a view scrolled to `y` shows at its top: the first section whose bottom lies
// below `y`; -1 when `y` lies beyond every section.
int SectionAt(const std::vector<int>& heights, int y);

// Makes the last section at least as high as the view, so that it too can be scrolled up to the
// view's top; false when it already was (or there is none).
bool StretchLastSection(std::vector<int>& heights, int viewHeight);

}  // namespace SOUI
