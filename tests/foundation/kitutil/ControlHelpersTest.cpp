#include <gtest/gtest.h>

#include "foundation/kitutil/control_helpers.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "tests/foundation/kitutil/kitutil_fixture.h"
#include "tests/platform/kit/controls/row_adapter.h"

namespace {

using kitutil_test::KitUtilTest;
using SOUI::SRichEdit;

std::pair<long, long> Selection(SRichEdit* edit) {
  long start = -1, end = -1;
  edit->GetSel(&start, &end);
  return {start, end};
}

TEST_F(KitUtilTest, SetTextKeepSelectionKeepsAFocusedEditsSelection) {
  Add(L"<richedit name=\"focused\" pos=\"0,0,@200,@24\"/><richedit name=\"other\" pos=\"0,30,@200,@24\"/>");
  auto* edit = Find<SRichEdit>(L"focused");
  auto* other = Find<SRichEdit>(L"other");
  ASSERT_TRUE(edit && other);
  edit->SetWindowText(L"hello world");
  Focus(edit);

  edit->SetSel(2, 5);
  SetTextKeepSelection(edit, L"HELLO THERE");
  EXPECT_EQ(edit->GetWindowText(), L"HELLO THERE");
  EXPECT_EQ(edit->GetToolTipText(), L"HELLO THERE");
  EXPECT_EQ(Selection(edit), std::make_pair(2L, 5L));

  edit->SetSel(0, 0);  // nothing selected at the start: the new text is selected whole
  SetTextKeepSelection(edit, L"abc");
  EXPECT_EQ(Selection(edit), std::make_pair(0L, 3L));
  edit->SetSel(0, 0);
  SetTextKeepSelection(edit, L"");
  EXPECT_EQ(Selection(edit), std::make_pair(0L, 0L));

  // Without the focus the edit's own rule holds: the caret at the end.
  other->SetWindowText(L"before");
  other->SetSel(1, 2);
  SetTextKeepSelection(other, L"after all");
  EXPECT_EQ(other->GetToolTipText(), L"after all");
  EXPECT_EQ(Selection(other), std::make_pair(9L, 9L));

  SetTextKeepSelection(nullptr, L"x");
}

TEST_F(KitUtilTest, SelectComboItemByTextMatchesExactly) {
  SOUI::RegisterListBoxEx(kit_test::App());
  SOUI::RegisterComboBoxEx(kit_test::App());
  const std::wstring items = L"<items><item text=\"a\"/><item text=\"B\"/><item text=\"b\"/></items>";
  Add(L"<combobox name=\"stock\" pos=\"0,0,@120,@24\">" + items + L"</combobox>"
      L"<comboboxEx name=\"own\" pos=\"0,30,@120,@24\">" + items + L"</comboboxEx>");
  for (const wchar_t* name : {L"stock", L"own"}) {
    auto* combo = Find<SOUI::SComboBase>(name);
    ASSERT_TRUE(combo) << name;
    struct Case {
      std::wstring text;
      bool found;
      int sel;
    };
    const Case cases[] = {{L"b", true, 2}, {L"B", true, 1}, {L"c", false, 1}, {L"", false, 1}, {L"a", true, 0}};
    for (const Case& c : cases) {
      EXPECT_EQ(SelectComboItemByText(c.text, combo), c.found) << name << " " << c.text;
      EXPECT_EQ(combo->GetCurSel(), c.sel) << name << " " << c.text;
    }
    EXPECT_EQ(combo->GetComboText(), L"a") << name;
  }
  EXPECT_FALSE(SelectComboItemByText(L"a", nullptr));
}

TEST_F(KitUtilTest, EnsureItemVisibleScrollsOnlyWhenTheRowIsOutOfView) {
  // Rows 20 high, 4 apart, under a 24 high header: the rows' view is 200 high.
  Add(L"<mclistview name=\"lv\" pos=\"0,0,@300,@224\" headerHeight=\"24\" dividerSize=\"4\">"
      L"<header><items><item width=\"300\">name</item></items></header>"
      L"<template itemHeight=\"20\"><text name=\"col0\"/><text name=\"col1\"/><text name=\"col2\"/></template>"
      L"</mclistview>");
  auto* list = Find<SOUI::SMCListView>(L"lv");
  ASSERT_TRUE(list);
  auto adapter = SOUI::AdoptRef(new kit_test::RowAdapter(100));
  list->SetAdapter(adapter);
  host.UpdateLayout();

  struct Case {
    int index;
    bool alignStart;
    int result;
    int pos;  // the scroll position afterwards
  };
  const Case cases[] = {
      {3, false, 1, 0},      // in view already
      {50, false, 1, 1024},  // 50 × 24 + 20 + 4 − 200: just in at the bottom, with its divider
      {50, true, 1, 1024},   // in view now: aligning does not move it
      {80, true, 1, 1920},   // at the top
      {79, false, 1, 1720},  // above the view
      {79, false, 1, 1720},
      {0, false, 1, 0},
      {-1, true, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnsureItemVisible(c.index, list, true, c.alignStart), c.result) << c.index;
    EXPECT_EQ(list->GetScrollPos(), c.pos) << c.index;
  }
  EXPECT_EQ(EnsureItemVisible(50, list, false, true), 0);
  EXPECT_EQ(list->GetScrollPos(), 0);
  EXPECT_EQ(EnsureItemVisible(1, nullptr, true, true), 0);
}

}  // namespace
