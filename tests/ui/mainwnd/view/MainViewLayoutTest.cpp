// The main window's pages laid out at 100 % and 150 %: no text touches the border of its control. A
// combo's text keeps its padding from the left border and ends before the drop arrow; a label's or
// a button's text leaves room to the box's edge, so it does not run into the control beside it.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

#include "app/controller/mode_keys.h"
#include "platform/kit/controls/combo/SComboBase.h"
#include "platform/kit/controls/tab/STabCtrl.h"
#include "platform/kit/core/kit_string.h"
#include "platform/kit/layout/SLayoutParam.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "platform/kit/render/render_objects.h"
#include "tests/ui/look_check.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"

namespace {

using SOUI::CRect;
using SOUI::SWindow;
using SOUI::WToUtf8;

// The least room between a text and its control's border, at 100 %.
constexpr int kGapAt100 = 4;

struct Touching {
  std::wstring text;
  int gap;
};

int TextWidth(SWindow* control, const std::wstring& text) {
  return QFontMetrics(control->GetFont()->Font()).horizontalAdvance(QString::fromStdWString(text));
}

// The texts of the visible controls under `parent` that come closer than `gap` to their border.
void CollectTouching(SWindow* parent, int gap, std::vector<Touching>& found) {
  for (int i = 0; i < parent->GetChildrenCount(); ++i) {
    SWindow* control = parent->GetChild(i);
    if (!control->IsVisible(TRUE)) continue;
    const CRect box = control->GetWindowRect();
    CRect text;
    control->GetTextRect(&text);
    if (auto* combo = dynamic_cast<SOUI::SComboBase*>(control)) {
      const std::wstring shown = combo->GetComboText();
      const int room = std::min<int>(text.left - box.left, text.right - (text.left + TextWidth(control, shown)));
      if (!shown.empty() && room < gap) found.push_back({shown, room});
      continue;
    }
    // A box as wide as its text (a heading, a free label) has no border of its own to touch.
    const bool sizedByText = control->GetLayoutParamPtr()->width.isWrapContent();
    const std::wstring shown = control->GetWindowText();
    if (!shown.empty() && !sizedByText && text.Width() - TextWidth(control, shown) < gap)
      found.push_back({shown, static_cast<int>(text.Width() - TextWidth(control, shown))});
    CollectTouching(control, gap, found);
  }
}

using MainViewLayout = MainViewOnEngine;

TEST_F(MainViewLayout, NoTextOfTheMainWindowTouchesItsControlsBorderAt100And150Percent) {
  // Layout sizes scale with the window, as the program sets them.
  SOUI::SLayoutSize::setDefUnit(SOUI::SLayoutSize::dp);
  Start();
  auto* pages = Control<SOUI::STabCtrl>(L"tab_main");
  ASSERT_NE(pages, nullptr);
  for (int page = 0; page < pages->GetItemCount(); ++page) {
    pages->SetCurSel(page);
    for (const int scale : {100, 150}) {
      SCOPED_TRACE(testing::Message() << "page " << page << ", scale " << scale);
      Main()->SetScale(scale);
      std::vector<Touching> found;
      CollectTouching(Main()->GetRoot(), kGapAt100 * scale / 100, found);
      for (const Touching& t : found) ADD_FAILURE() << "\"" << WToUtf8(t.text) << "\" has " << t.gap << " px of room";
    }
  }
  pages->SetCurSel(0);
  Main()->SetScale(100);
  SOUI::SLayoutSize::setDefUnit(SOUI::SLayoutSize::px);
}

// As a new user meets it (both sound sources on), in each mode with rows of its own: every text
// fits its control, and no control runs past the recording page's edge.
TEST_F(MainViewLayout, NoTextIsCutInTheModesWithRowsOfTheirOwn) {
  Start([](CFileSetting& s) { s.microphoneOn = s.systemSoundOn = 1; });
  for (const wchar_t* mode : {kModeKeyFullscreen, kModeKeyWindow, kModeKeyDshow}) {
    ASSERT_EQ(Controller().record.SwitchMode(mode), 1);
    Main()->UpdateLayout();
    EXPECT_EQ(ui_test::CutTexts(Main()->GetRoot()).join(u'\n').toStdString(), "") << WToUtf8(mode);
  }
}

}  // namespace
