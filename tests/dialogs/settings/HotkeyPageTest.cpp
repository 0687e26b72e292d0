// The hotkey page as a person uses it: a combination typed into a box is stored and drives the
// recording once the dialog closed; a combination another hotkey of ours or another program
// holds is marked "按键冲突"; a cleared box registers nothing; and no hotkey fires while a box
// has the focus.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <string>

#include "engine/output/IRecOutput.h"
#include "platform/win32/hotkeys/hotkeys.h"
#include "platform/win32/keyboard/virtual_keys.h"
#include "tests/dialogs/settings/settings_fixture.h"
#include "tests/support/OtherXClient.h"
#include "tests/support/media_check.h"
#include "tests/support/qt_eventually.h"
#include "uikit/controls/hotkey/SCtrlHotkeyEx.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/X.h>
#include <X11/keysym.h>

namespace {

using SOUI::SCtrlHotkeyEx;
using SOUI::SDlgOptionApp;

constexpr HotkeyId kStart = 1;
constexpr HotkeyId kPause = 2;
constexpr HotkeyId kShowFlow = 5;
constexpr HotkeyId kShowMain = 7;
constexpr UINT kVkF6 = VK_F1 + 5;
constexpr unsigned kCtrlAlt = XTestInput::kControl | XTestInput::kAlt;

class HotkeyPage : public SettingsDialog {
 protected:
  // Clicks into the box, types the combination (Backspace alone clears it) and clicks elsewhere,
  // which ends the editing.
  void Type(SDlgOptionApp& dlg, const wchar_t* box, KeySym key, unsigned modifiers) {
    auto* control = dlg.FindChildByName2<SCtrlHotkeyEx>(box);
    ASSERT_NE(control, nullptr);
    ClickOnPage(dlg, L"btn_hotkey", box);
    ASSERT_EVENTUALLY(control->IsCapturing());
    const std::wstring before = control->GetWindowText();
    input_.Key(key, modifiers);
    ASSERT_EVENTUALLY(control->GetWindowText() != before);
    EndEditing(dlg, control);
  }
  void EndEditing(SDlgOptionApp& dlg, SCtrlHotkeyEx* control) {
    Click(dlg, L"btn_hotkey");
    ASSERT_EVENTUALLY(!control->IsCapturing());
  }
  static HotkeyItem& Item(HotkeyId id) { return Controller().setting.hotkeys.at(id); }
  static bool MarkerShown(SDlgOptionApp& dlg, const wchar_t* marker) {
    SOUI::SWindow* w = dlg.FindChildByName(marker);
    return w && w->IsVisible(TRUE);
  }
  bool Recording() const {
    const IRecOutput* output = Controller().record.curOutput;
    return output && output->HasState(IRecOutput::kStateActive);
  }
};

TEST_F(HotkeyPage, ACombinationTypedIntoTheStartBoxIsStoredAndStartsThenStopsARecording) {
  Start();
  std::wstring shown;
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    Type(dlg, L"hk_start", XK_F5, kCtrlAlt);
    shown = dlg.FindChildByName(L"hk_start")->GetWindowText();
  }));
  EXPECT_EQ(Stored(L"hotkey", L"1_key"), L"7602179");  // F5 × 65536 + Ctrl + Alt
  EXPECT_EQ(Stored(L"hotkey", L"1_describe"), shown);
  ASSERT_EQ(Item(kStart).status, kHotkeyRegistered);

  input_.Key(XK_F5, kCtrlAlt);
  ASSERT_EVENTUALLY_WITHIN(Recording(), kWaitMs);
  QTest::qWait(1500);  // a recording of some length
  input_.Key(XK_F5, kCtrlAlt);
  ASSERT_EVENTUALLY_WITHIN(Controller().fileList.getCount() == 1, kWaitMs);
  const MediaCheck media = CheckMedia(QString::fromStdWString(Controller().fileList.GetItems().front().path).toStdString());
  ASSERT_TRUE(media.opened);
  EXPECT_GT(media.videoFrames, 0);
  EXPECT_EQ(media.decodeErrors, 0);
}

TEST_F(HotkeyPage, PauseGivenStartsCombinationConflictsWhileStartStillFires) {
  Start();
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    Type(dlg, L"hk_pause", XK_r, XTestInput::kControl);
    EXPECT_TRUE(MarkerShown(dlg, L"txt_conflict_pause"));
    EXPECT_FALSE(MarkerShown(dlg, L"txt_conflict_start"));
    EXPECT_EQ(Item(kPause).status, kHotkeyRefused);
  }));
  EXPECT_EQ(Item(kPause).virtualKey, Item(kStart).virtualKey) << "the conflicting combination is kept";
  input_.Key(XK_r, XTestInput::kControl);
  ASSERT_EVENTUALLY_WITHIN(Recording(), kWaitMs);
  Controller().record.StartStop(false, false);
  ASSERT_EVENTUALLY_WITHIN(!Recording(), kWaitMs);
}

TEST_F(HotkeyPage, AKeyAnotherProgramHoldsIsMarkedUntilItLetsGo) {
  auto other = std::make_unique<OtherXClient>();
  ASSERT_TRUE(other->Grab(XK_F6, ControlMask | Mod1Mask));
  Start([](CFileSetting& s) {
    s.hotkeys[kPause].modifiers = MOD_CONTROL | MOD_ALT;
    s.hotkeys[kPause].virtualKey = kVkF6;
  });
  ASSERT_EQ(Item(kPause).status, kHotkeyRefused);
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    EXPECT_TRUE(MarkerShown(dlg, L"txt_conflict_pause"));
    other.reset();
    auto* start = dlg.FindChildByName2<SCtrlHotkeyEx>(L"hk_start");
    ClickOnPage(dlg, L"btn_hotkey", L"hk_start");
    ASSERT_EVENTUALLY(start->IsCapturing());
    EndEditing(dlg, start);
    EXPECT_FALSE(MarkerShown(dlg, L"txt_conflict_pause"));
    EXPECT_EQ(Item(kPause).status, kHotkeyRegistered);
  }));
  EXPECT_EQ(Item(kPause).virtualKey, kVkF6);
}

TEST_F(HotkeyPage, AClearedBoxRegistersNothingAndShowsNoConflict) {
  Start();
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    Type(dlg, L"hk_showFlow", XK_BackSpace, XTestInput::kNone);
    EXPECT_EQ(Item(kShowFlow).status, kHotkeyNotRegistered);
    EXPECT_FALSE(MarkerShown(dlg, L"txt_conflict_showFlow"));
  }));
  EXPECT_EQ(Stored(L"hotkey", L"5_key"), L"0");
}

TEST_F(HotkeyPage, NoHotkeyFiresWhileABoxHasTheFocus) {
  Start();
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    auto* box = dlg.FindChildByName2<SCtrlHotkeyEx>(L"hk_showMain");
    ClickOnPage(dlg, L"btn_hotkey", L"hk_showMain");
    ASSERT_EVENTUALLY(box->IsCapturing());
    for (const auto& [id, item] : Controller().setting.hotkeys) EXPECT_EQ(item.status, kHotkeyNotRegistered) << id;
    // Start's combination reaches the box instead of starting a recording.
    input_.Key(XK_r, XTestInput::kControl);
    ASSERT_EVENTUALLY(box->GetWindowText().find(L"R") != std::wstring::npos);
    QTest::qWait(300);  // time for a hotkey that wrongly fired to arrive
    EXPECT_FALSE(Recording());
    EndEditing(dlg, box);
    EXPECT_EQ(Item(kShowMain).status, kHotkeyRefused);
  }));
}

}  // namespace
