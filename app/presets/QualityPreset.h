#pragma once
// A quality grade: the settings keep its key, show its display text, and hand its level (5 best
// down to 1) to the output's rate control.
#include <string>

struct QualityPreset {
  int index = 0;
  std::wstring key;
  std::wstring displayText;
  std::wstring id;
  int level = 0;
};
