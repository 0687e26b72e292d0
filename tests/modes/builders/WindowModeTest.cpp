// The window mode on another program's window: picking it, recording it while it moves and is
// covered, finding it again after the program restarted, screenshots through the window-capture
// module and the screen grabber, and the warning and watcher around a start.
#include <gtest/gtest.h>

#include <QImage>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "engine/enum/window_enum.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcWindow.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/CModeBuilderWindow.h"
#include "modes/builders/task_sources.h"
#include "platform/vendor/winrt/winrt_capture.h"
#include "platform/win32/process/window_functions.h"
#include "tests/engine/capture_fixture/PreviewLooking.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/engine/window_helper/HelperWindow.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/modes/builders/builder_fixture.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kWindowColor = 0xD02828;
constexpr std::uint32_t kCoverColor = 0x2040E0;
constexpr std::uint32_t kRestartedColor = 0x28A040;

HWND AsHwnd(std::uint32_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

std::string Rect(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// The program's module manager while it lives.
class InstalledCaptureManager {
 public:
  InstalledCaptureManager() : manager_(GenerateMoudleMgr()) {
    manager_->Init(0);
    WinrtCaptureMgr = manager_.get();
  }
  ~InstalledCaptureManager() { WinrtCaptureMgr = nullptr; }

 private:
  std::unique_ptr<IMgrWinrtMgr> manager_;
};

class WindowMode : public BuilderOnEngine {
 protected:
  // The picker's record of `window`, as the picker lists it.
  static CaptureWindowInfo RecordOf(const HelperWindow& window) {
    for (const CaptureWindowInfo& info : EnumCaptureWindows())
      if (info.handle == AsHwnd(window.window())) return info;
    return {};
  }

  // The host's picker confirms `window`.
  void Pick(const HelperWindow& window) {
    host_.pickerResult = 101;
    host_.pickedWindow = RecordOf(window);
  }

  static IRecSrcWindow* Source(IModeBuilder& builder) { return GetTaskWindowSource(builder.GetRecTask()); }

  std::vector<std::filesystem::path> Screenshots() const {
    std::vector<std::filesystem::path> shots;
    for (const auto& f : OutputFiles())
      if (f.filename().string().rfind("screenshot_", 0) == 0) shots.push_back(f);
    return shots;
  }

  // The scene's capture runs before the recording starts, as it does under the main view's
  // preview (which stays from then on): waits until the canvas shows `rgb` in its centre.
  bool ShowsInCentre(IModeBuilder& builder, std::uint32_t rgb) {
    preview_.emplace();
    builder.GetRecTask()->SetOutputChannel(kPreviewChannel);
    obs_source_t* scene = obs_scene_get_source(builder.GetRecTask()->GetScene());
    const int width = builder.GetCanvasSize().first;
    const int height = builder.GetCanvasSize().second;
    auto centre = [&](const RenderedPixels& p) { return p.width > 0 && NearColor(p.Rgb(0, 0), rgb, 40); };
    return centre(RenderUntil([&] { return RenderSource(scene, width / 2, height / 2, 1, 1, 1, 1); }, centre));
  }

 private:
  std::optional<PreviewLooking> preview_;
};

TEST_F(WindowMode, PickedWindowIsRecordedWholeWhileMovedAndCoveredAndScreenshotsCopyIt) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  HelperWindow target({"VelmarisRecorded", "recorded", kWindowColor, 200, 150, 320, 240});
  ASSERT_NE(target.window(), 0u);
  Pick(target);
  ASSERT_EQ(host_.pickedWindow.handle, AsHwnd(target.window()));

  CModeBuilderWindow builder;
  ASSERT_EQ(builder.Build(nullptr), 1);
  EXPECT_EQ(builder.ShowOptions(0), 101);
  IRecSrcWindow* source = Source(builder);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->GetWindowHost(), AsHwnd(target.window()));
  EXPECT_EQ(source->GetWindowTitle(), "recorded");
  EXPECT_EQ(source->GetWindowClass(), "VelmarisRecorded");
  EXPECT_EQ(source->GetWindowExe(), HelperWindow::ProgramPath()) << "the whole path, as the picker lists it";
  EXPECT_EQ(builder.GetCanvasSize(), std::make_pair(320, 240));
  source->SetCursor(false);

  host_.Clear();
  builder.TakeScreenshot();  // not recording: nothing
  EXPECT_TRUE(Screenshots().empty());
  EXPECT_TRUE(host_.Requests().empty());
  ASSERT_TRUE(ShowsInCentre(builder, kWindowColor));

  InstalledCaptureManager module;
  std::unique_ptr<HelperWindow> cover;
  std::filesystem::path throughModule;
  std::string flashed;
  const std::string file = Record(builder, 2000ms, [&](IRecOutput*) {
    const auto end = std::chrono::steady_clock::now() + 2000ms;
    ASSERT_TRUE(target.Command("move 700 300"));
    RECT moved{};
    ASSERT_TRUE(Eventually([&] { return GetWindowRect(AsHwnd(target.window()), &moved) && moved.left >= 600; }));
    // Over the right half of the window and beyond.
    cover = std::make_unique<HelperWindow>(
        HelperWindow::Options{"VelmarisCover", "cover", kCoverColor, moved.left + 160, moved.top - 40, 400, 320});
    RECT covering{};
    ASSERT_TRUE(GetWindowRect(AsHwnd(cover->window()), &covering));
    EXPECT_TRUE(covering.left > moved.left && covering.left < moved.right && covering.top < moved.top + 120)
        << Rect(covering) << " over " << Rect(moved);
    ASSERT_TRUE(Eventually([&] { return GetForegroundWindow() == AsHwnd(cover->window()); }));
    // Recorded covered for a while; the screenshot raises the window.
    std::this_thread::sleep_until(end - 700ms);
    builder.TakeScreenshot();
    EXPECT_TRUE(Eventually([&] { return GetForegroundWindow() == AsHwnd(target.window()); }))
        << "the screenshot brings the window forward, over the cover made after it";
    GetWindowRect(AsHwnd(target.window()), &moved);
    flashed = "Flash" + Rect(moved);
    ASSERT_EQ(Screenshots().size(), 1u);
    throughModule = outDir_.parent_path() / "module.png";
    std::filesystem::rename(Screenshots()[0], throughModule);
    WinrtCaptureMgr = nullptr;  // the grabber's way
    builder.TakeScreenshot();
    std::this_thread::sleep_until(end);
  });
  ASSERT_FALSE(file.empty());
  const MediaCheck media = CheckMedia(file);
  ASSERT_TRUE(media.opened);
  EXPECT_EQ(media.width, 320);
  EXPECT_EQ(media.height, 240);
  EXPECT_TRUE(lastSpan_.Holds(media.duration));
  const std::vector<std::pair<int, int>> points = {{160, 120}, {6, 6}, {313, 6}, {6, 233}, {313, 233}};
  const auto frames = FrameColours(file, points);
  ASSERT_GE(frames.size(), 10u);
  for (size_t f = 0; f < frames.size(); ++f)
    for (size_t p = 0; p < points.size(); ++p)
      EXPECT_TRUE(NearColor(frames[f][p], kWindowColor, 40)) << "frame " << f << " point " << p << " " << std::hex
                                                             << frames[f][p];

  // Through the module: the whole window, under the cover too, opaque.
  EXPECT_TRUE(host_.Saw(flashed)) << flashed;
  const QImage shot(QString::fromStdString(throughModule.string()));
  ASSERT_EQ(shot.size(), QSize(320, 240));
  EXPECT_TRUE(shot.hasAlphaChannel());
  for (int y = 10; y < 240; y += 40)
    for (int x = 10; x < 320; x += 40) {
      EXPECT_EQ(qAlpha(shot.pixel(x, y)), 255) << x << "," << y;
      EXPECT_TRUE(NearColor(shot.pixel(x, y) & 0xFFFFFF, kWindowColor)) << x << "," << y;
    }
  // Through the grabber: what the server shows of the window; its left part was never covered.
  const auto grabbed = Screenshots();
  ASSERT_EQ(grabbed.size(), 1u);
  const QImage other(QString::fromStdString(grabbed[0].string()));
  ASSERT_EQ(other.size(), QSize(320, 240));
  EXPECT_TRUE(NearColor(other.pixel(60, 120) & 0xFFFFFF, kWindowColor)) << std::hex << other.pixel(60, 120);
}

TEST_F(WindowMode, SavedModeRecordsTheRestartedProgramsNewWindow) {
  ScreenPainter screen;  // takes turns with tests that stack windows
  pugi::xml_document saved;
  std::uint32_t firstId = 0;
  {
    HelperWindow first({"VelmarisRestarted", "restarted", kWindowColor, 100, 100, 240, 160});
    ASSERT_NE(first.window(), 0u);
    firstId = first.window();
    Pick(first);
    CModeBuilderWindow builder;
    ASSERT_EQ(builder.Build(nullptr), 1);
    ASSERT_EQ(builder.ShowOptions(0), 101);
    builder.Capture();
    builder.Save(saved);
  }
  // The first program's X id range goes to the next program that connects; the restarted one
  // comes after it, so its window has another id.
  HelperWindow takesTheOldIds({"VelmarisOther", "other", 0x808080, 700, 500, 40, 30});
  HelperWindow second({"VelmarisRestarted", "restarted", kRestartedColor, 400, 300, 240, 160});
  ASSERT_NE(second.window(), 0u);
  ASSERT_NE(second.window(), firstId);

  CModeBuilderWindow again;
  again.Load(saved.child("mode"));
  ASSERT_NE(again.GetMemoTask(), nullptr);
  ASSERT_EQ(again.Build(again.GetMemoTask()), 1);
  EXPECT_EQ(Source(again)->GetWindowHost(), AsHwnd(second.window()));
  EXPECT_EQ(again.GetCanvasSize(), std::make_pair(240, 160));
  Source(again)->SetCursor(false);
  ASSERT_TRUE(ShowsInCentre(again, kRestartedColor));
  const std::string file = Record(again, 1000ms);
  ASSERT_FALSE(file.empty());
  const MediaCheck media = CheckMedia(file, 120, 80);
  ASSERT_TRUE(media.opened);
  EXPECT_EQ(media.width, 240);
  EXPECT_TRUE(NearColor((std::uint32_t{media.probeRgb[0]} << 16) | (std::uint32_t{media.probeRgb[1]} << 8) |
                            media.probeRgb[2],
                        kRestartedColor, 40));
}

TEST_F(WindowMode, StartAsksTheWarningOnlyWhenWantedAndAttendedAndWatchesTheWindowWhileRecording) {
  ScreenPainter screen;
  HelperWindow target({"VelmarisWarned", "warned", kWindowColor, 100, 100, 160, 120});
  ASSERT_NE(target.window(), 0u);
  const std::string watched = "CreateWindowWatcher(" + std::to_string(target.window()) + ")";
  host_.watcherWindow = AsHwnd(0x1234);
  struct Case {
    int tipOn;
    int countdownAllowed;
    int answer;
    bool warned;
    bool starts;
  } cases[] = {
      {1, 1, 0, true, false},  // declined
      {1, 1, 1, true, true},
      {0, 1, 0, false, true},
      {1, 0, 0, false, true},  // unattended (a scheduled start)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tip " << c.tipOn << " countdown allowed " << c.countdownAllowed);
    Pick(target);
    CModeBuilderWindow builder;
    ASSERT_EQ(builder.Build(nullptr), 1);
    ASSERT_EQ(builder.ShowOptions(0), 101);
    Setting().windowChangeTipOn = c.tipOn;
    builder.countdownAllowed = c.countdownAllowed;
    host_.tipWindowChangeAnswer = c.answer;
    host_.Clear();
    if (c.starts) {
      ASSERT_FALSE(Record(builder, 300ms).empty());
      const auto& r = host_.Requests();
      const auto made = std::find(r.begin(), r.end(), watched);
      ASSERT_NE(made, r.end());
      EXPECT_NE(std::find(made, r.end(), "DestroyWindowWatcher(1)"), r.end()) << "destroyed after it was made";
      EXPECT_EQ(builder.GetModeWindow(), nullptr);
    } else {
      IRecOutput* output = CObsEngine::GetInstance()->CreateOutput();
      builder.SetRecOutput(output);
      EXPECT_EQ(builder.StartStop(1), 0);
      EXPECT_EQ(host_.Requests(), std::vector<std::string>{"RunTipWindowChange"});
      EXPECT_FALSE(output->HasState(IRecOutput::kStateStarting));
      EXPECT_FALSE(output->HasState(IRecOutput::kStateActive));
      CObsEngine::GetInstance()->DestroyOutput(&output);
    }
    EXPECT_EQ(host_.Saw("RunTipWindowChange"), c.warned);
  }
  EXPECT_EQ(OutputFiles().size(), 3u);
}

// With no window chosen the capture would be black from end to end: the start is refused, told
// with a notice only when someone attends it, and no output starts.
TEST_F(WindowMode, AStartWithNoWindowChosenIsRefusedAndToldOnlyWhenAttended) {
  for (const int attended : {1, 0}) {
    SCOPED_TRACE(testing::Message() << "attended " << attended);
    CModeBuilderWindow builder;
    ASSERT_EQ(builder.Build(nullptr), 1);
    builder.countdownAllowed = attended;
    IRecOutput* output = CObsEngine::GetInstance()->CreateOutput();
    builder.SetRecOutput(output);
    host_.Clear();
    host_.tips.clear();
    EXPECT_EQ(builder.StartStop(1), 0);
    EXPECT_EQ(host_.tips.size(), attended ? 1u : 0u);
    EXPECT_FALSE(host_.Saw("RunTipWindowChange"));
    EXPECT_FALSE(output->HasState(IRecOutput::kStateStarting));
    EXPECT_FALSE(output->HasState(IRecOutput::kStateActive));
    CObsEngine::GetInstance()->DestroyOutput(&output);
  }
  EXPECT_TRUE(OutputFiles().empty());
}

TEST_F(WindowMode, CanvasFollowsTheWindowAndThePickerChangesOnlyWhenAWindowWasChosen) {
  ScreenPainter screen;
  CModeBuilderWindow unbuilt;
  EXPECT_EQ(unbuilt.ShowOptions(0), 100);
  EXPECT_EQ(unbuilt.ResizeCanvas(0, 0), 0);

  // A window without class and title must not pass for the window a fresh source names.
  HelperWindow nameless({"", "", 0x808080, 300, 300, 200, 100});
  ASSERT_NE(nameless.window(), 0u);
  CModeBuilderWindow builder;
  ASSERT_EQ(builder.Build(nullptr), 1);
  EXPECT_EQ(builder.GetRecTask()->GetSourcesByType(RecSrcWindow).size(), 1u);
  EXPECT_EQ(builder.GetCanvasSize(), std::make_pair(1000, 600)) << "no window yet";
  EXPECT_EQ(Source(builder)->GetWindowHost(), nullptr);

  HelperWindow target({"VelmarisSized", "sized", kWindowColor, 0, 0, 1280, 720});
  ASSERT_NE(target.window(), 0u);
  Source(builder)->SetWindowHost(AsHwnd(target.window()));
  EXPECT_EQ(builder.ResizeCanvas(800, 0), 1);
  EXPECT_EQ(builder.GetCanvasSize(), std::make_pair(1280, 720)) << "both sizes from the window";

  struct PickerEnd {
    int result;
    int expected;
  } ends[] = {{101, 101}, {100, 100}, {102, 102}};
  for (const PickerEnd& e : ends) {
    SCOPED_TRACE(e.result);
    host_.pickerResult = e.result;
    host_.pickedWindow = CaptureWindowInfo{};  // confirmed without a selection
    EXPECT_EQ(builder.ShowOptions(0), e.expected);
    EXPECT_EQ(Source(builder)->GetWindowHost(), AsHwnd(target.window()));
    EXPECT_EQ(Source(builder)->GetWindowTitle(), "");
    EXPECT_EQ(builder.GetCanvasSize(), std::make_pair(1280, 720));
  }
}

}  // namespace
