// Start-up's window-capture step: a manager only where the X server can copy covered windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/startup/window_capture_module.h"
#include "platform/vendor/winrt/winrt_capture.h"

namespace {

// Points the program at another X server while it lives.
class OtherDisplay {
 public:
  explicit OtherDisplay(const char* name) {
    if (const char* d = std::getenv("DISPLAY")) saved_ = d;
    setenv("DISPLAY", name, 1);
  }
  ~OtherDisplay() {
    if (saved_) setenv("DISPLAY", saved_->c_str(), 1);
    else unsetenv("DISPLAY");
  }

 private:
  std::optional<std::string> saved_;
};

TEST(WindowCaptureModuleSetUp, ManagerOnlyWhereTheServerCopiesCoveredWindows) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  ASSERT_EQ(WinrtCaptureMgr, nullptr);
  {
    OtherDisplay none(":9999");  // no such server
    EXPECT_FALSE(SetUpWindowCaptureModule());
    EXPECT_EQ(WinrtCaptureMgr, nullptr);
  }
  ASSERT_TRUE(SetUpWindowCaptureModule());
  IMgrWinrtMgr* made = WinrtCaptureMgr;
  ASSERT_NE(made, nullptr);
  std::unique_ptr<IScreanshotCapture> capture(made->CreateScreanshotCapture());
  EXPECT_NE(capture, nullptr);
  EXPECT_TRUE(SetUpWindowCaptureModule());
  EXPECT_EQ(WinrtCaptureMgr, made) << "a second call keeps the first manager";
  delete WinrtCaptureMgr;
  WinrtCaptureMgr = nullptr;
}

}  // namespace
