// The keystroke display in the running program, used as a person uses it: the hotkey turns it and
// the main view's switch on and typed keys show at the lower left of the screen; the switch turns
// it off again and the display goes.
#include <gtest/gtest.h>

#include <optional>

#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

// The display, 50 pixels inside the lower left of the first monitor (no panel here).
std::optional<RECT> KeystrokeDisplay() {
  for (const auto& [window, shown] : ShownWindowsOfTheProgram())
    if (shown.rect.left == 50 && shown.rect.bottom == 1080 - 50) return shown.rect;
  return std::nullopt;
}

TEST_F(ProgramTest, CtrlJShowsTypedKeysAndTheSwitchTurnsTheDisplayOff) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  ASSERT_GT(StartTracked(folders), 0);
  RECT rc{};
  ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
  const RECT toggle = ToolSwitch(rc, kKeystrokes);
  const std::vector<unsigned long> off = ScreenArea(toggle);

  input.Type("before");
  input.Key(XK_j, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return ScreenArea(toggle) != off; })) << "the switch did not turn on";
  EXPECT_FALSE(KeystrokeDisplay()) << "keys typed while the display was off showed";
  input.Type("hi");
  ASSERT_TRUE(Eventually([&] { return KeystrokeDisplay().has_value(); })) << "typed keys did not show";

  input.Click(Middle(toggle).x, Middle(toggle).y);
  ASSERT_TRUE(Eventually([&] { return ScreenArea(toggle) == off; })) << "the switch did not turn off";
  EXPECT_TRUE(Eventually([&] { return !KeystrokeDisplay(); })) << "the display stayed";
}

}  // namespace
