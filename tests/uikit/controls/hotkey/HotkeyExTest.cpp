#include <QTest>

#include <memory>

#include "tests/platform/kit/controls/controls_fixture.h"
#include "uikit/controls/hotkey/SCtrlHotkeyEx.h"

using namespace SOUI;

namespace {

class HotkeyExTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterHotkeyEx(kit_test::App());
    Add(L"<hotkeyex name=\"hk_start\" pos=\"10,10,@200,@30\" hotKey=\"0x53\" combKey=\"2\"/>"
        L"<hotkeyex name=\"hk_pause\" pos=\"10,50,@200,@30\"/>");
    start = Find<SCtrlHotkeyEx>(L"hk_start");
    pause = Find<SCtrlHotkeyEx>(L"hk_pause");
    ASSERT_TRUE(start && pause);
    // The host goes after this fixture's members, and a field losing the focus on the way out
    // still raises its event.
    for (SCtrlHotkeyEx* hk : {start, pause})
      hk->subscribeEvent(SEvtHkStateChanged::EventID, [changes = changes](EventArgs* e) {
        changes->push_back({e->nameFrom, static_cast<SEvtHkStateChanged*>(e)->capturing});
        return false;
      });
    host.GetNativeWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  using Change = std::pair<std::wstring, bool>;

  SCtrlHotkeyEx* start = nullptr;
  SCtrlHotkeyEx* pause = nullptr;
  std::shared_ptr<std::vector<Change>> changes = std::make_shared<std::vector<Change>>();
};

TEST_F(HotkeyExTest, CapturingFollowsTheFocusFromFieldToField) {
  EXPECT_EQ(start->GetWindowText(), L"Ctrl+S");  // the kit box's attributes
  EXPECT_FALSE(start->IsCapturing());

  Click(Centre(start));
  EXPECT_EQ(*changes, (std::vector<Change>{{L"hk_start", true}}));
  EXPECT_TRUE(start->IsCapturing());
  EXPECT_TRUE(start->IsChecked());
  EXPECT_EQ(host.Count(SEvtHkStateChanged::EventID, L"hk_start"), 1);  // raised to the page as well

  QTest::keyClick(window, Qt::Key_P, Qt::ShiftModifier);  // the box takes the combination
  WORD vk = 0, mods = 0;
  start->GetHotKey(vk, mods);
  EXPECT_EQ(vk, 'P');
  EXPECT_EQ(mods, kHotkeyModShift);

  Click(Centre(start));  // a click on the capturing field keeps it capturing
  EXPECT_EQ(changes->size(), 1u);

  Click(Centre(pause));
  EXPECT_EQ(*changes, (std::vector<Change>{{L"hk_start", true}, {L"hk_start", false}, {L"hk_pause", true}}));
  EXPECT_FALSE(start->IsCapturing());
  EXPECT_FALSE(start->IsChecked());
  EXPECT_TRUE(pause->IsChecked());
}

TEST_F(HotkeyExTest, ReleaseOutsideTheFieldEndsCapturing) {
  QTest::mousePress(window, Qt::LeftButton, {}, Centre(start));
  EXPECT_TRUE(start->IsCapturing());
  QTest::mouseRelease(window, Qt::LeftButton, {}, {250, 200});
  EXPECT_EQ(*changes, (std::vector<Change>{{L"hk_start", true}, {L"hk_start", false}}));
  EXPECT_FALSE(start->IsFocused());
  EXPECT_FALSE(start->IsChecked());
  EXPECT_EQ(SWindow::GetCapture(), nullptr);
}

}  // namespace
