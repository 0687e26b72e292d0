// The drawing tool bar's rules: sizes, the skins and classes that show them, and where its popups
// go.
#include <gtest/gtest.h>

#include "ui/paint/paint_tool_rules.h"

using namespace SOUI;

namespace {

TEST(PaintToolRules, SizeIndexGivesPenWidthTextHeightAndTheSkinsOfTheMode) {
  const struct {
    int index;
    bool valid;
    int pen, text;
    const wchar_t *penSkin, *textSkin, *penClass, *fontClass;
  } cases[] = {
      {0, true, 2, 16, L"ptd_btn_pen_size_min", L"ptd_btn_text_size_min", L"ptdcls_pen_size_min",
       L"ptdcls_font_size_min"},
      {1, true, 4, 32, L"ptd_btn_pen_size_medium", L"ptd_btn_text_size_medium", L"ptdcls_pen_size_medium",
       L"ptdcls_font_size_medium"},
      {2, true, 6, 48, L"ptd_btn_pen_size_max", L"ptd_btn_text_size_max", L"ptdcls_pen_size_max",
       L"ptdcls_font_size_max"},
      {3, false, 0, 0, L"", L"", L"", L""},
      {-1, false, 0, 0, L"", L"", L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    PaintSize size{0, 0};
    EXPECT_EQ(PaintSizeFor(c.index, &size), c.valid);
    EXPECT_EQ(size.penWidth, c.pen);
    EXPECT_EQ(size.textHeight, c.text);
    EXPECT_EQ(SizeButtonSkin(false, c.index), c.penSkin);
    EXPECT_EQ(SizeButtonSkin(true, c.index), c.textSkin);
    EXPECT_EQ(SizeButtonClass(false, c.index), c.penClass);
    EXPECT_EQ(SizeButtonClass(true, c.index), c.fontClass);
  }
}

TEST(PaintToolRules, PopupsSitLeftOfTheToolBarByAScaledGapWithBottomsAligned) {
  const CRect toolBar(1000, 300, 1040, 697);
  const struct {
    int scale, gap;
  } cases[] = {{100, 2}, {125, 3}, {150, 3}, {175, 4}, {200, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(PopupGap(c.scale), c.gap);
    EXPECT_EQ(PopupRectLeftOf(toolBar, CSize(54, 246), c.scale), CRect(1000 - c.gap - 54, 451, 1000 - c.gap, 697));
  }
}

}  // namespace
