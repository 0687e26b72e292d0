// The window-capture module copies another program's window, covered parts included, and reports
// the picture before its capture call returns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vendor/winrt/winrt_capture.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/window_helper/HelperWindow.h"

namespace {

constexpr std::uint32_t kWindowColor = 0xD02828;
constexpr std::uint32_t kCoverColor = 0x2040E0;

HWND AsHwnd(std::uint32_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

// Notes the callbacks in order and keeps the frame's picture as packed 0xAARRGGBB pixels.
class NotingCall : public IScreanshotCall {
 public:
  int OnCapture(IScreanshotFrame* frame) override {
    events.push_back("capture");
    width = frame->Width();
    height = frame->Height();
    pixels.clear();
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = frame->Pixels() + static_cast<std::ptrdiff_t>(y) * frame->Stride();
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = row + x * 4;  // B, G, R, A
        pixels.push_back((std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0]);
      }
    }
    return -1;
  }
  int OnEnd() override {
    events.push_back("end");
    return 0;
  }

  std::vector<std::string> events;
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

TEST(WindowCaptureModule, CoveredWindowArrivesWholeAndOpaqueBeforeTheCaptureReturns) {
  ASSERT_TRUE(IsWinrtScreanshotSupport()) << "the test X server offers XComposite";
  HelperWindow target({"VelmarisSnapshot", "snapshot", kWindowColor, 300, 200, 200, 150});
  ASSERT_NE(target.window(), 0u);
  ScreenPainter painter;
  painter.Fill(350, 250, 300, 60, kCoverColor);  // a band across the window and beyond

  std::unique_ptr<IMgrWinrtMgr> manager(GenerateMoudleMgr());
  EXPECT_EQ(manager->Init(0), 1);
  std::unique_ptr<IScreanshotCapture> capture(manager->CreateScreanshotCapture());
  NotingCall call;
  capture->SetCall(&call);
  EXPECT_EQ(capture->Capture(AsHwnd(target.window()), 0, 0), 1);
  EXPECT_EQ(call.events, (std::vector<std::string>{"capture", "end"}));
  ASSERT_EQ(call.width, 200);
  ASSERT_EQ(call.height, 150);
  int wrong = 0;
  for (std::uint32_t p : call.pixels) wrong += p != (0xFF000000u | kWindowColor);
  EXPECT_EQ(wrong, 0) << "first pixel " << std::hex << call.pixels[0] << ", under the band "
                      << call.pixels[75 * 200 + 100];
}

TEST(WindowCaptureModule, GoneWindowEndsWithoutAPictureAndAStoppedCapturerReportsNothing) {
  std::unique_ptr<IMgrWinrtMgr> manager(GenerateMoudleMgr());
  std::unique_ptr<IScreanshotCapture> capture(manager->CreateScreanshotCapture());
  NotingCall call;
  capture->SetCall(&call);
  EXPECT_EQ(capture->Capture(AsHwnd(0x7ffffff0u), 0, 0), 0);
  EXPECT_EQ(call.events, std::vector<std::string>{"end"});

  HelperWindow target({"VelmarisSnapshot", "stopped", kWindowColor, 10, 10, 40, 30});
  capture->Stop(false);  // not armed: keeps reporting
  EXPECT_EQ(capture->Capture(AsHwnd(target.window()), 0, 0), 1);
  EXPECT_EQ(call.events.size(), 3u);
  capture->Stop(true);
  EXPECT_EQ(capture->Capture(AsHwnd(target.window()), 0, 0), 1);
  EXPECT_EQ(call.events.size(), 3u);
}

}  // namespace
