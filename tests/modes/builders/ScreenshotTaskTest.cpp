// The window screenshot task on its own: a stale handle is replaced by the matching window, and
// the capturer's frames are taken row by row whatever their stride.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <memory>
#include <vector>

#include "foundation/text/text_convert.h"
#include "modes/builders/CTaskSs.h"
#include "platform/vendor/winrt/winrt_capture.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/window_helper/HelperWindow.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace {

constexpr std::uint32_t kWindowColor = 0x3070C0;
const HWND kStaleHandle = reinterpret_cast<HWND>(std::uintptr_t{0x7ffffff0u});

HWND AsHwnd(std::uint32_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

// A frame of 3 x 2 pixels whose rows are 20 bytes apart; the 4 bytes past each row are noise.
class PaddedFrame : public IScreanshotFrame {
 public:
  static constexpr int kStride = 20;
  PaddedFrame() : bytes_(kStride * 2, 0x77) {
    const std::uint32_t colours[2][3] = {{0xFF102030, 0xFF405060, 0xFF708090}, {0xFFA0B0C0, 0xFFD0E0F0, 0xFF112233}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) std::memcpy(&bytes_[y * kStride + x * 4], &colours[y][x], 4);  // B, G, R, A
  }
  int Width() const override { return 3; }
  int Height() const override { return 2; }
  int Stride() const override { return kStride; }
  const std::uint8_t* Pixels() const override { return withPixels ? bytes_.data() : nullptr; }

  bool withPixels = true;

 private:
  std::vector<std::uint8_t> bytes_;
};

// A capturer that hands over a given frame and notes how it was stopped.
class FrameCapture : public IScreanshotCapture {
 public:
  FrameCapture(IScreanshotFrame* frame, std::vector<int>* stops) : frame_(frame), stops_(stops) {}
  void SetCall(IScreanshotCall* call) override { call_ = call; }
  void Stop(bool armed) override { stops_->push_back(armed ? 1 : 0); }
  int Capture(HWND, int, int) override {
    call_->OnCapture(frame_);
    call_->OnEnd();
    return 1;
  }

 private:
  IScreanshotFrame* frame_;
  std::vector<int>* stops_;
  IScreanshotCall* call_ = nullptr;
};

class ScreenshotTask : public ::testing::Test {
 protected:
  std::wstring Path(const char* name) const { return Utf8ToWideStr((home_.Root() / name).string()); }

  ScratchHome home_;
};

TEST_F(ScreenshotTask, StaleHandleTakesTheReopenedWindowOfTheSameClassTitleAndExecutable) {
  ScreenPainter screen;  // takes turns with tests that stack windows
  HelperWindow reopened({"VelmarisShot", "shot", kWindowColor, 50, 60, 90, 70});
  ASSERT_NE(reopened.window(), 0u);
  std::unique_ptr<IMgrWinrtMgr> manager(GenerateMoudleMgr());
  const std::wstring exe = Utf8ToWideStr(HelperWindow::ProgramPath());
  for (bool module : {true, false}) {
    SCOPED_TRACE(module ? "module" : "grabber");
    const std::wstring path = Path(module ? "module.png" : "grabber.png");
    CTaskSs task(kStaleHandle, L"shot", L"VelmarisShot", exe, path, module ? manager->CreateScreanshotCapture() : nullptr);
    EXPECT_TRUE(task.Run());
    const QImage shot(QString::fromStdWString(path));
    ASSERT_EQ(shot.size(), QSize(90, 70));
    EXPECT_EQ(shot.pixel(45, 35), 0xFF000000u | kWindowColor);
  }

  // Nothing matches: no file.
  const std::wstring nowhere = Path("nowhere.png");
  CTaskSs lost(kStaleHandle, L"shot", L"VelmarisNoSuchClass", exe, nowhere, manager->CreateScreanshotCapture());
  EXPECT_TRUE(lost.Run());
  EXPECT_FALSE(std::filesystem::exists(WideToUtf8Str(nowhere)));
}

TEST_F(ScreenshotTask, PaddedRowsArriveInPlaceAndAFrameWithoutPixelsWritesNothing) {
  HelperWindow target({"VelmarisShot", "padded", kWindowColor, 10, 10, 40, 30});
  ASSERT_NE(target.window(), 0u);
  PaddedFrame frame;
  std::vector<int> stops;
  const std::wstring path = Path("padded.png");
  {
    CTaskSs task(AsHwnd(target.window()), L"", L"", L"", path, new FrameCapture(&frame, &stops));
    EXPECT_TRUE(task.Run());
    EXPECT_TRUE(task.Stop());
    EXPECT_TRUE(task.Stop());
  }
  EXPECT_EQ(stops, (std::vector<int>{1, 0})) << "only the first stop finds the task armed";
  const QImage shot(QString::fromStdWString(path));
  ASSERT_EQ(shot.size(), QSize(3, 2));
  EXPECT_EQ(shot.pixel(0, 0), 0xFF102030u);
  EXPECT_EQ(shot.pixel(2, 0), 0xFF708090u);
  EXPECT_EQ(shot.pixel(0, 1), 0xFFA0B0C0u);
  EXPECT_EQ(shot.pixel(2, 1), 0xFF112233u);

  frame.withPixels = false;
  const std::wstring empty = Path("empty.png");
  CTaskSs task(AsHwnd(target.window()), L"", L"", L"", empty, new FrameCapture(&frame, &stops));
  EXPECT_TRUE(task.Run());
  EXPECT_FALSE(std::filesystem::exists(WideToUtf8Str(empty)));
}

}  // namespace
