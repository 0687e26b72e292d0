// The controller's hotkeys from the keyboard of the test display: registered from the settings on
// the stand-in main window, refused where another program holds a key, released for others, and
// registered anew after the settings dialog.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <xcb/xproto.h>

#include <algorithm>

#include "engine/output/IRecOutput.h"
#include "platform/win32/hotkeys/hotkeys.h"
#include "platform/win32/keyboard/virtual_keys.h"
#include "tests/app/controller/commands_fixture.h"
#include "tests/support/OtherXClient.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"

namespace {

constexpr std::uint16_t kCtrlAlt = MOD_CONTROL | MOD_ALT;
constexpr unsigned kCtrlAltKeys = XTestInput::kControl | XTestInput::kAlt;
constexpr unsigned kCtrlAltMask = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
// Noted by the main window and nothing more: pressed after a key whose hotkey must not come.
constexpr HotkeyId kSentinel = 9;

class ControllerHotkeys : public ControllerCommands {
 protected:
  int Status(HotkeyId id) { return main_->setting.GetHotkey(id)->status; }
  int Arrived(int id) const {
    const auto& ids = ArrivedHotkeys();
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }
  // Presses the key, then the sentinel, and waits until the sentinel has arrived.
  void Press(XTestInput& input, XTestInput::KeySym key) {
    const int sentinels = Arrived(kSentinel);
    input.Key(key, kCtrlAltKeys);
    input.Key(XK_F12, kCtrlAltKeys);
    ASSERT_EVENTUALLY(Arrived(kSentinel) == sentinels + 1);
  }
};

TEST_F(ControllerHotkeys, TheKeysStartPauseResumeAndStopARecording) {
  XTestInput input;
  SetHotkey(1, kCtrlAlt, VK_F9);
  SetHotkey(2, kCtrlAlt, VK_F10);
  main_->RegisterHotkeys(true);
  ASSERT_EQ(Status(1), kHotkeyRegistered);
  ASSERT_EQ(Status(2), kHotkeyRegistered);

  input.Key(XK_F9, kCtrlAltKeys);
  ASSERT_TRUE(WaitUntilRecording());
  IRecOutput* output = Output();
  input.Key(XK_F10, kCtrlAltKeys);
  ASSERT_EVENTUALLY(output->HasState(IRecOutput::kStatePaused));
  input.Key(XK_F10, kCtrlAltKeys);
  ASSERT_EVENTUALLY(!output->HasState(IRecOutput::kStatePaused));
  input.Key(XK_F9, kCtrlAltKeys);
  ASSERT_TRUE(WaitUntilEnded());
  ASSERT_EVENTUALLY_WITHIN(main_->fileList.getCount() == 1, 30000);
}

TEST_F(ControllerHotkeys, AKeyAnotherProgramHoldsIsRefusedAndReleasedKeysAreFreeAgain) {
  XTestInput input;
  OtherXClient holder;
  ASSERT_TRUE(holder.Grab(XK_F9, kCtrlAltMask));
  SetHotkey(1, kCtrlAlt, VK_F9);
  SetHotkey(2, kCtrlAlt, VK_F10);
  SetHotkey(4, 0, 0);
  SetHotkey(5, kCtrlAlt, VK_F10);  // held by id 2 already
  SetHotkey(kSentinel, kCtrlAlt, VK_F12);
  main_->RegisterHotkeys(true);
  EXPECT_EQ(Status(1), kHotkeyRefused);
  EXPECT_EQ(Status(2), kHotkeyRegistered);
  EXPECT_EQ(Status(4), kHotkeyNotRegistered);
  EXPECT_EQ(Status(5), kHotkeyRefused);
  EXPECT_EQ(Status(kSentinel), kHotkeyRegistered);

  main_->RegisterHotkeys(false);
  for (const auto& [id, item] : main_->setting.hotkeys) EXPECT_EQ(item.status, kHotkeyNotRegistered) << id;
  OtherXClient other;
  EXPECT_TRUE(other.Grab(XK_F10, kCtrlAltMask));
  EXPECT_TRUE(other.Grab(XK_F12, kCtrlAltMask));
}

TEST_F(ControllerHotkeys, TheSettingsDialogMovesAHotkeyToItsNewKey) {
  XTestInput input;
  SetHotkey(1, kCtrlAlt, VK_F9);
  SetHotkey(kSentinel, kCtrlAlt, VK_F12);
  main_->RegisterHotkeys(true);
  views_.duringDialog = [&] { SetHotkey(1, kCtrlAlt, VK_F11); };
  main_->ShowSettings();
  EXPECT_EQ(Status(1), kHotkeyRegistered);

  Press(input, XK_F9);
  EXPECT_EQ(Arrived(1), 0);
  input.Key(XK_F11, kCtrlAltKeys);
  ASSERT_EVENTUALLY(Arrived(1) == 1);
  ASSERT_TRUE(WaitUntilRecording());
  input.Key(XK_F11, kCtrlAltKeys);
  ASSERT_TRUE(WaitUntilEnded());
}

}  // namespace
