// The hotkey page as a person uses it: a combination typed into a box is stored and drives the
// recording once the dialog closed; a combination another hotkey of ours or another program
// holds is marked "按键冲突"; a cleared box registers nothing; and no hotkey fires while a box
// has the focus.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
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
 public:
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
  // Clicks into the box and elsewhere again, changing nothing.
  void Edit(SDlgOptionApp& dlg, const wchar_t* box) {
    auto* control = dlg.FindChildByName2<SCtrlHotkeyEx>(box);
    ASSERT_NE(control, nullptr);
    ClickOnPage(dlg, L"btn_hotkey", box);
    ASSERT_EVENTUALLY(control->IsCapturing());
    EndEditing(dlg, control);
  }
  void EndEditing(SDlgOptionApp& dlg, SCtrlHotkeyEx* control) {
    Click(dlg, L"btn_hotkey");
    ASSERT_EVENTUALLY(!control->IsCapturing());
  }
  static HotkeyItem& Item(HotkeyId id) { return CBllMain::GetInstance()->setting.hotkeys.at(id); }
  static bool MarkerShown(SDlgOptionApp& dlg, const wchar_t* marker) {
    SOUI::SWindow* w = dlg.FindChildByName(marker);
    return w && w->IsVisible(TRUE);
  }
  static bool Recording() {
    const IRecOutput* output = CBllMain::GetInstance()->record.curOutput;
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
  const MediaCheck media = CheckMedia(LastRecordedFile());
  ASSERT_TRUE(media.opened);
  EXPECT_GT(media.videoFrames, 0);
  EXPECT_EQ(media.decodeErrors, 0);
}

// A conflict case: what the settings hold at start-up (with another program holding Ctrl+Alt+F6
// when asked), what the user does in the dialog, and what the hotkey of `id` shows afterwards.
struct ConflictCase {
  const char* name;
  bool otherHoldsF6;
  void (*settings)(CFileSetting&);
  void (*act)(HotkeyPage&, SDlgOptionApp&, std::unique_ptr<OtherXClient>&);
  HotkeyId id;
  const wchar_t* marker;
  int status;
  bool markerShown;
};

class HotkeyConflicts : public HotkeyPage, public ::testing::WithParamInterface<ConflictCase> {};

void NoChange(CFileSetting&) {}

void PauseOnF6(CFileSetting& s) {
  s.hotkeys[kPause].modifiers = MOD_CONTROL | MOD_ALT;
  s.hotkeys[kPause].virtualKey = kVkF6;
}

const ConflictCase kConflicts[] = {
    {"PauseGivenStartsCombination", false, NoChange,
     [](HotkeyPage& t, SDlgOptionApp& dlg, std::unique_ptr<OtherXClient>&) {
       t.Type(dlg, L"hk_pause", XK_r, XTestInput::kControl);
       EXPECT_FALSE(HotkeyPage::MarkerShown(dlg, L"txt_conflict_start"));
       EXPECT_EQ(HotkeyPage::Item(kStart).status, kHotkeyRegistered);
     },
     kPause, L"txt_conflict_pause", kHotkeyRefused, true},
    {"AnotherProgramLetsGoOfPausesKey", true, PauseOnF6,
     [](HotkeyPage& t, SDlgOptionApp& dlg, std::unique_ptr<OtherXClient>& other) {
       EXPECT_TRUE(HotkeyPage::MarkerShown(dlg, L"txt_conflict_pause")) << "not marked after start-up";
       other.reset();
       t.Edit(dlg, L"hk_start");
       EXPECT_EQ(HotkeyPage::Item(kPause).virtualKey, kVkF6) << "the key was not kept";
     },
     kPause, L"txt_conflict_pause", kHotkeyRegistered, false},
    {"ClearedWithBackspace", false, NoChange,
     [](HotkeyPage& t, SDlgOptionApp& dlg, std::unique_ptr<OtherXClient>&) {
       t.Type(dlg, L"hk_showFlow", XK_BackSpace, XTestInput::kNone);
     },
     kShowFlow, L"txt_conflict_showFlow", kHotkeyNotRegistered, false},
    {"NoneFiresWhileABoxHasTheFocus", false, NoChange,
     [](HotkeyPage& t, SDlgOptionApp& dlg, std::unique_ptr<OtherXClient>&) {
       auto* box = dlg.FindChildByName2<SCtrlHotkeyEx>(L"hk_showMain");
       t.ClickOnPage(dlg, L"btn_hotkey", L"hk_showMain");
       ASSERT_EVENTUALLY(box->IsCapturing());
       for (const auto& [id, item] : CBllMain::GetInstance()->setting.hotkeys)
         EXPECT_EQ(item.status, kHotkeyNotRegistered) << id;
       // Start's combination reaches the box instead of starting a recording.
       t.input_.Key(XK_r, XTestInput::kControl);
       ASSERT_EVENTUALLY(box->GetWindowText().find(L"R") != std::wstring::npos);
       QTest::qWait(300);  // time for a hotkey that wrongly fired to arrive
       EXPECT_FALSE(t.Recording());
       t.EndEditing(dlg, box);
     },
     kShowMain, L"txt_conflict_showMain", kHotkeyRefused, true},
};

TEST_P(HotkeyConflicts, StatusAndMarkerFollowWhatTheSystemTook) {
  const ConflictCase& c = GetParam();
  std::unique_ptr<OtherXClient> other;
  if (c.otherHoldsF6) {
    other = std::make_unique<OtherXClient>();
    ASSERT_TRUE(other->Grab(XK_F6, ControlMask | Mod1Mask));
  }
  Start(c.settings);
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    c.act(*this, dlg, other);
    EXPECT_EQ(Item(c.id).status, c.status);
    EXPECT_EQ(MarkerShown(dlg, c.marker), c.markerShown);
  }));
  // After the dialog every hotkey is registered again; the start key fires whatever conflicts.
  input_.Key(XK_r, XTestInput::kControl);
  ASSERT_EVENTUALLY_WITHIN(Recording(), kWaitMs);
  Controller().record.StartStop(false, false);
  ASSERT_EVENTUALLY_WITHIN(!Recording(), kWaitMs);
}

INSTANTIATE_TEST_SUITE_P(Cases, HotkeyConflicts, ::testing::ValuesIn(kConflicts),
                         [](const ::testing::TestParamInfo<ConflictCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
