#pragma once
// Sizes in the kit's layout units and the scale they are drawn at. px is unscaled; dp, dip and sp
// scale with the percent scale (100 = 96 DPI). A number without a unit takes the default unit.
//
// Threading: the default unit is set once at start-up on the user-interface thread.
#include <string>

#include "platform/kit/core/kit_types.h"

namespace SOUI {

class SLayoutSize {
 public:
  enum Unit { px = 0, dp = 1, dip = 2, sp = 3 };
  // Sizes that are no numbers: take the content's size, or the parent's.
  static constexpr float SIZE_WRAP_CONTENT = -1.0f;
  static constexpr float SIZE_MATCH_PARENT = -2.0f;

  SLayoutSize() = default;
  SLayoutSize(float size, Unit unit) : fSize(size), unit(unit) {}

  // "10", "10px", "10dp", "10dip", "10sp", "-1"/"wrap_content"/"wrap", "-2"/"match_parent"/"full".
  bool parseString(const std::wstring& text);
  std::wstring toString() const;

  bool isWrapContent() const { return fSize == SIZE_WRAP_CONTENT; }
  bool isMatchParent() const { return fSize == SIZE_MATCH_PARENT; }
  bool isSpecified() const { return fSize >= 0; }
  int toPixelSize(int scale) const;

  static void setDefUnit(Unit u);
  static Unit defUnit();

  float fSize = 0.0f;
  Unit unit = px;
};

// The kit's scale steps: 100, 125, …, 300. A percent becomes the largest step not above it.
int NormalizeScale(int percent);

}  // namespace SOUI
