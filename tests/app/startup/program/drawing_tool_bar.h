#pragma once
// The drawing tool bar and its colour chooser as a person finds them on the screen: the places of
// their buttons from their layouts, the looks that tell what the program did, and the windows'
// titles.
#include <cstdint>
#include <cstdlib>

#include "platform/win32/core/types.h"

namespace program_test {

inline constexpr wchar_t kToolBarTitle[] = L"画笔工具";
inline constexpr wchar_t kBoardTitle[] = L"画板";
inline constexpr wchar_t kColoursTitle[] = L"选择颜色";
inline constexpr wchar_t kSizesTitle[] = L"选择大小";

// The tool bar's buttons from its layout: 24-pixel buttons in a column from its top.
inline constexpr POINT kCloseButton{20, 17};
inline constexpr POINT kUndoButton{20, 50};
inline constexpr POINT kTextButton{20, 143};
inline constexpr POINT kLineButton{20, 233};
inline constexpr POINT kRectangleButton{20, 293};
inline constexpr POINT kPenButtons[] = {kTextButton, {20, 173}, {20, 203}, {20, 263}, kRectangleButton, kLineButton};
inline constexpr POINT kSizeButton{20, 326};
inline constexpr POINT kColourSquare{20, 353};
// A place of the bar's own grey, beside its buttons: the bar is drawn once it shows there.
inline constexpr POINT kBarMargin{36, 100};
inline constexpr unsigned long kBarGrey = 0xEEEEEE;
// The size chooser's largest pen, and the colour chooser's yellow and red, from their layouts.
inline constexpr POINT kLargestPen{20, 77};
inline constexpr POINT kYellowSwatch{17, 132};
inline constexpr unsigned long kYellow = 0xFFF200;
inline constexpr POINT kRedSwatch{17, 86};
inline constexpr unsigned long kRed = 0xED1C24;

inline int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
inline bool Near(std::uint32_t rgb, unsigned long expected) {
  for (int shift : {0, 8, 16})
    if (std::abs(Channel(rgb, shift) - Channel(static_cast<std::uint32_t>(expected), shift)) > 40) return false;
  return true;
}
// A chosen tool's pressed look: light blue behind its icon, where the bar's own grey has no tint.
inline bool LooksChecked(std::uint32_t rgb) { return Channel(rgb, 0) - Channel(rgb, 16) > 20; }
// The pen's red, shared with the pattern's blue or green by the encoder's half-size colour planes
// where a thin stroke does not fill them: the pattern itself has no red at all.
inline bool Reddish(std::uint32_t rgb) { return Channel(rgb, 16) > 130 && Channel(rgb, 8) < 100; }

}  // namespace program_test
