#pragma once
// The question a modal dialog sends its parent about the mask laid over that parent: lParam points
// to a DlgMaskQuery, wParam to one byte the parent sets to 1 to be covered exactly (no margin).
// A parent that does not answer gets the defaults.
#include "platform/win32/core/messages.h"

inline constexpr UINT WM_DLG_QUERY_MASK = WM_USER + 151;

struct DlgMaskQuery {
  int cornerWidth = -1;  // rounded corners of the mask; -1, -1 = none
  int cornerHeight = -1;
  BYTE hasMargins = 0;  // 1: the four margins below are used
  int left = 0;         // how far the mask extends beyond the parent's window rectangle
  int top = 0;
  int right = 0;
  int bottom = 0;
};
