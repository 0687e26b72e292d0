// The toolkit's own dialogs in the running program speak the interface's language: the program
// loads Qt's translations when it starts.
#include <gtest/gtest.h>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

// The main window's "设置" in its page-button column, and the settings' "…" of the output folder,
// both from the window's top-left corner.
constexpr POINT kSettingsButton{60, 401};
constexpr POINT kChooseFolderButton{531, 111};

TEST_F(ProgramTest, TheSettingsFolderPickerSpeaksTheInterfacesLanguage) {
  // The picker is activated, so that Escape reaches it.
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  StartDrawn();
  input.Click(run_.rc.left + kSettingsButton.x, run_.rc.top + kSettingsButton.y);
  HWND settings = nullptr;
  ASSERT_TRUE(Eventually([&] { return (settings = ShownWindowTitled(L"设置")) != nullptr; }));
  RECT box{};
  ASSERT_TRUE(GetWindowRect(settings, &box));
  // The dialog takes clicks once it is drawn: click until the picker shows, under Qt's Chinese title.
  ASSERT_TRUE(Eventually([&] {
    if (ShownWindowTitled(L"查找目录")) return true;
    input.Click(box.left + kChooseFolderButton.x, box.top + kChooseFolderButton.y);
    return false;
  })) << "no picker titled 查找目录; English one shown: " << (ShownWindowTitled(L"Find Directory") != nullptr);
  input.Key(XK_Escape);
  ASSERT_TRUE(Eventually([] { return ShownWindowTitled(L"查找目录") == nullptr; }));
  input.Key(XK_Escape);
  ASSERT_TRUE(Eventually([] { return ShownWindowTitled(L"设置") == nullptr; }));
  EndTheRun();
}

}  // namespace
