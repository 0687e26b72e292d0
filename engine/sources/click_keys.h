#pragma once
// The click-animation keys of one button among (left, right), shared by the sources that draw
// click animations. Null for another button.
#include "platform/capture/capture_keys.h"

inline const char* ClickAnimationKey(int button) {
  return button == 0 ? kKeyAnimateLeft : button == 1 ? kKeyAnimateRight : nullptr;
}
inline const char* ClickColorKey(int button) {
  return button == 0 ? kKeyAnimateColorLeft : button == 1 ? kKeyAnimateColorRight : nullptr;
}
// One radius serves both buttons; -1 names both.
inline bool IsClickRadiusButton(int button) { return button >= -1 && button <= 1; }
