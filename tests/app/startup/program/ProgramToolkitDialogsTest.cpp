// The toolkit's own dialogs in the running program speak the interface's language: the program
// loads Qt's translations when it starts.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

// The main window's "设置" in its page-button column, and the settings' "…" of the output folder
// and close button, each from its window's top-left corner.
constexpr POINT kSettingsButton{60, 401};
constexpr POINT kChooseFolderButton{531, 111};
constexpr POINT kSettingsCloseButton{592, 34};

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
  // A dialog may take its first input only once it is drawn: the step is tried again after a while
  // when its effect did not show.
  const auto until = [](const std::function<void()>& step, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      step();
      if (Eventually(done, std::chrono::seconds(3))) return true;
    }
    return false;
  };
  ASSERT_TRUE(until([&] { input.Click(box.left + kChooseFolderButton.x, box.top + kChooseFolderButton.y); },
                    [] { return ShownWindowTitled(L"查找目录") != nullptr; }))
      << "no picker titled 查找目录; an English one shown: " << (ShownWindowTitled(L"Find Directory") != nullptr);
  ASSERT_TRUE(until([&] { input.Key(XK_Escape); }, [] { return ShownWindowTitled(L"查找目录") == nullptr; }));
  ASSERT_TRUE(until([&] { input.Click(box.left + kSettingsCloseButton.x, box.top + kSettingsCloseButton.y); },
                    [] { return ShownWindowTitled(L"设置") == nullptr; }));
  EndTheRun();
}

}  // namespace
