#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <xcb/xproto.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/win32/hotkeys/hotkeys.h"
#include "platform/win32/keyboard/virtual_keys.h"
#include "platform/win32/shell/last_error.h"
#include "tests/platform/win32/hotkeys/hotkey_window.h"
#include "tests/support/OtherXClient.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_lock.h"

namespace {

constexpr int kStart = 1;
constexpr int kPause = 2;
// Pressed after a key whose hotkey must not come: once it has arrived, anything the key before
// it posted has arrived too, since both went the same way in order.
constexpr int kSentinel = 99;
constexpr UINT kCtrlAlt = MOD_CONTROL | MOD_ALT;
constexpr unsigned kCtrlAltKeys = XTestInput::kControl | XTestInput::kAlt;
constexpr unsigned kCtrlAltMask = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
constexpr unsigned kLockMask = XCB_MOD_MASK_LOCK;
constexpr unsigned kNumLockMask = XCB_MOD_MASK_2;  // where the test display's keyboard puts NumLock

LPARAM HotkeyParam(UINT modifiers, UINT vk) { return static_cast<LPARAM>(MAKELONG(modifiers, vk)); }

class HotkeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(input_->IsReady());
    ASSERT_TRUE(RegisterHotKey(window_.hwnd(), kSentinel, kCtrlAlt, VK_F12));
  }

  // Presses the key, then the sentinel, and waits until the sentinel has arrived.
  void Press(XTestInput::KeySym key, unsigned modifiers = kCtrlAltKeys) {
    const int sentinels = window_.CountOf(kSentinel);
    input_->Key(key, modifiers);
    input_->Key(XK_F12, kCtrlAltKeys);
    ASSERT_EVENTUALLY(window_.CountOf(kSentinel) == sentinels + 1);
  }

  // Held for the whole test, also while the input driver is made anew, because the test's grabs
  // and layouts reach every program on the display.
  ScreenLock screen_;
  std::optional<XTestInput> input_{std::in_place};
  HotkeyWindow window_;
};

TEST_F(HotkeysTest, APressPostsTheIdAndTheCombinationUntilUnregistered) {
  ASSERT_TRUE(RegisterHotKey(window_.hwnd(), kStart, kCtrlAlt, VK_F9));
  ASSERT_TRUE(RegisterHotKey(window_.hwnd(), kPause, kCtrlAlt | MOD_SHIFT, VK_F10));

  Press(XK_F9);
  Press(XK_F10, kCtrlAltKeys | XTestInput::kShift);
  Press(XK_F9, XTestInput::kControl);  // another combination of the same key
  Press(XK_F10);
  ASSERT_EQ(window_.CountOf(kStart), 1);
  ASSERT_EQ(window_.CountOf(kPause), 1);
  for (const HotkeyMessage& m : window_.received()) {
    if (m.id == kStart) {
      EXPECT_EQ(m.lParam, HotkeyParam(kCtrlAlt, VK_F9));
    } else if (m.id == kPause) {
      EXPECT_EQ(m.lParam, HotkeyParam(kCtrlAlt | MOD_SHIFT, VK_F10));
    }
  }

  EXPECT_TRUE(UnregisterHotKey(window_.hwnd(), kStart));
  Press(XK_F9);
  EXPECT_EQ(window_.CountOf(kStart), 1);
  SetLastError(0);
  EXPECT_FALSE(UnregisterHotKey(window_.hwnd(), kStart));
  EXPECT_EQ(GetLastError(), ERROR_HOTKEY_NOT_REGISTERED);
}

TEST_F(HotkeysTest, CapsLockAndNumLockDoNotHideAHotkey) {
  ASSERT_TRUE(RegisterHotKey(window_.hwnd(), kStart, kCtrlAlt, VK_F9));
  struct Locks {
    bool caps;
    bool num;
  };
  int expected = 0;
  for (const Locks locks : {Locks{true, false}, Locks{false, true}, Locks{true, true}}) {
    input_->SetLocks(locks.caps, locks.num);
    Press(XK_F9);
    EXPECT_EQ(window_.CountOf(kStart), ++expected) << "caps " << locks.caps << " num " << locks.num;
  }
  input_->SetLocks(false, false);
  EXPECT_EQ(window_.received().front().lParam, HotkeyParam(kCtrlAlt, VK_F9));
}

TEST_F(HotkeysTest, ACombinationAnotherClientHoldsIsRefusedAndNothingStaysGrabbed) {
  OtherXClient holder;
  // Only the CapsLock form is taken, so the refusal comes after the plain form was grabbed.
  ASSERT_TRUE(holder.Grab(XK_F9, kCtrlAltMask | kLockMask));
  SetLastError(0);
  EXPECT_FALSE(RegisterHotKey(window_.hwnd(), kStart, kCtrlAlt, VK_F9));
  EXPECT_EQ(GetLastError(), ERROR_HOTKEY_ALREADY_REGISTERED);
  OtherXClient later;
  EXPECT_TRUE(later.Grab(XK_F9, kCtrlAltMask));
  EXPECT_TRUE(later.Grab(XK_F9, kCtrlAltMask | kNumLockMask));
}

TEST_F(HotkeysTest, AnotherIdOfThisProgramCannotTakeAHeldCombination) {
  HotkeyWindow second;
  ASSERT_TRUE(RegisterHotKey(window_.hwnd(), kStart, kCtrlAlt, VK_F9));
  SetLastError(0);
  EXPECT_FALSE(RegisterHotKey(window_.hwnd(), kPause, kCtrlAlt, VK_F9));
  EXPECT_EQ(GetLastError(), ERROR_HOTKEY_ALREADY_REGISTERED);
  EXPECT_FALSE(RegisterHotKey(second.hwnd(), kStart, kCtrlAlt, VK_F9));

  Press(XK_F9);
  EXPECT_EQ(window_.CountOf(kStart), 1);
  EXPECT_EQ(window_.CountOf(kPause), 0);
  EXPECT_TRUE(second.received().empty());

  ASSERT_TRUE(UnregisterHotKey(window_.hwnd(), kStart));
  EXPECT_TRUE(RegisterHotKey(window_.hwnd(), kPause, kCtrlAlt, VK_F9));
}

TEST_F(HotkeysTest, UnregisteringAndTheWindowsEndReleaseTheKeys) {
  HotkeyWindow doomed;
  ASSERT_TRUE(RegisterHotKey(window_.hwnd(), kStart, kCtrlAlt, VK_F9));
  ASSERT_TRUE(RegisterHotKey(doomed.hwnd(), kPause, kCtrlAlt, VK_F10));
  {
    OtherXClient other;
    EXPECT_FALSE(other.Grab(XK_F9, kCtrlAltMask));
    EXPECT_FALSE(other.Grab(XK_F10, kCtrlAltMask | kNumLockMask));
  }
  ASSERT_TRUE(UnregisterHotKey(window_.hwnd(), kStart));
  doomed.Destroy();
  OtherXClient other;
  EXPECT_TRUE(other.Grab(XK_F9, kCtrlAltMask));
  EXPECT_TRUE(other.Grab(XK_F10, kCtrlAltMask | kNumLockMask));
  EXPECT_FALSE(RegisterHotKey(doomed.hwnd(), kPause, kCtrlAlt, VK_F11));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

// Puts the test display on a keyboard layout and back on the US one at the end.
class KeyboardLayout {
 public:
  explicit KeyboardLayout(const char* layout) { Switch(layout); }
  ~KeyboardLayout() { Switch("us"); }

 private:
  static void Switch(const char* layout) {
    ASSERT_EQ(std::system((std::string("setxkbmap -layout ") + layout).c_str()), 0);
  }
};

TEST_F(HotkeysTest, AHotkeyFollowsItsKeyToANewLayout) {
  ASSERT_TRUE(RegisterHotKey(window_.hwnd(), kStart, kCtrlAlt, 'Z'));
  Press(XK_z);
  ASSERT_EQ(window_.CountOf(kStart), 1);
  {
    KeyboardLayout german("de");  // Z and Y change places
    input_.reset();               // its key table is the old layout's
    input_.emplace();
    // The new grab follows the mapping's notice; until it is made, a press goes elsewhere.
    for (int tries = 0; tries < 50 && window_.CountOf(kStart) == 1; ++tries) Press(XK_z);
    EXPECT_EQ(window_.CountOf(kStart), 2);
    Press(XK_y);  // the key that made Z before
    EXPECT_EQ(window_.CountOf(kStart), 2);
    input_.reset();
  }
  input_.emplace();
}

}  // namespace
