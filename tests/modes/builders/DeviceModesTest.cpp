// The video-device mode and the camera overlay on the real engine, over made-up cameras that
// stream one colour (these machines have none): the camera coming back after Build, the device
// choice, the canvas, the preview while recording, saving and loading, and a builder that goes
// while its camera is still on the way.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <pugixml.hpp>
#include <thread>

#include "engine/sources/IRecSrcDShow.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "foundation/tasks/ITask.h"
#include "modes/builders/CModeBuidlerCamera.h"
#include "modes/builders/CModeBuilderDshow.h"
#include "modes/builders/mode_results.h"
#include "modes/builders/task_sources.h"
#include "modes/camera/CameraTaskRunner.h"
#include "modes/camera/camera_main_wnd.h"
#include "modes/camera/camera_source_registry.h"
#include "modes/factory/CreateModeBuilder.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/modes/builders/builder_fixture.h"
#include "tests/support/ColourCameras.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/MessageProbe.h"
#include "tests/support/media_check.h"

namespace {

using namespace std::chrono_literals;
using Requests = std::vector<std::string>;

constexpr int kCanvasSizePreset = -1;
constexpr std::uint32_t kRed = 0xFF0000;

// Holds the camera worker until released (at the latest when it goes).
class WorkerGate : public ITask {
 public:
  ~WorkerGate() override { Release(); }
  bool Run() override {
    opened_.wait();
    return true;
  }
  bool Stop() override { return false; }
  void Release() {
    if (!released_.exchange(true)) open_.set_value();
  }

 private:
  std::atomic<bool> released_{false};
  std::promise<void> open_;
  std::shared_future<void> opened_ = open_.get_future().share();
};

struct Placement {
  long left, top;
  bool operator==(const Placement&) const = default;
};

Placement TopLeft(IRecTask* task, IRecSrc* source) {
  const RECT r = task->GetSourceRect(source->GetName());
  return {r.left, r.top};
}

class DeviceModes : public BuilderOnEngine {
 protected:
  void SetUp() override {
    BuilderOnEngine::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    cameras_ = std::make_unique<ColourCameras>(ThreeCameras(), kCameraRed);
    target_ = std::make_unique<HandOffTarget>();
    SetCameraMainWnd(mainWnd_.hwnd());
    bool loaded = false;
    GetSharedMainThreadTask().LoadCameraDevices([&](unsigned, unsigned, long) { return loaded = true; });
    ASSERT_TRUE(PumpUntil([&] { return loaded; }));
  }
  void TearDown() override {
    SetCameraMainWnd(nullptr);
    GetSharedMainThreadTask().pool.JoinWorkers();
    target_.reset();
    BuilderOnEngine::TearDown();
    cameras_.reset();
  }

  // Processes events until the main window was told `count` times in all to show the mode again.
  bool WaitForRefreshes(int count) {
    return PumpUntil([&] { return mainWnd_.CountAny(WM_REFRESH_MODE_VIEW) >= count; }) &&
           mainWnd_.Count(WM_REFRESH_MODE_VIEW, 0, 0) == count;
  }
  // A builder of the mode type, built without memo, once its camera is back.
  std::unique_ptr<CModeBuilderDshow> BuiltWithCamera(int modeType) {
    std::unique_ptr<CModeBuilderDshow> builder(dynamic_cast<CModeBuilderDshow*>(CreateModeBuilder(modeType)));
    const int refreshes = mainWnd_.CountAny(WM_REFRESH_MODE_VIEW);
    builder->Build(nullptr);
    EXPECT_TRUE(WaitForRefreshes(refreshes + 1));
    return builder;
  }

  std::unique_ptr<ColourCameras> cameras_;
  std::unique_ptr<HandOffTarget> target_;
  MessageProbe mainWnd_;
};

TEST_F(DeviceModes, DeviceModeRecordsTheTestCameraWithItsPreviewShown) {
  MessageProbe preview;
  host_.devicePreview = preview.hwnd();
  Setting().videoResolution = kCanvasSizePreset;
  CModeBuilderDshow builder;
  EXPECT_EQ(builder.Build(nullptr), 0);
  IRecTask* task = builder.GetRecTask();
  ASSERT_NE(task, nullptr);
  // Until the completion has run the scene has no device source.
  EXPECT_EQ(GetTaskDShowSource(task), nullptr);
  EXPECT_EQ(builder.ResizeCanvas(0, 0), 0);
  EXPECT_EQ(builder.SetDevice(L"Cam B"), kModeNothing);
  IRecSrc* above = task->AddSourceOfType(RecSrcMonitor);
  ASSERT_TRUE(WaitForRefreshes(1));
  IRecSrcDShow* camera = GetTaskDShowSource(task);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(task->GetSources(), (std::vector<IRecSrc*>{camera, above}));
  task->RemoveSource(above->GetName());

  GetSharedMainThreadTask().ActivateCameraSource(camera, true);
  GetSharedMainThreadTask().pool.JoinWorkers();
  ASSERT_EQ(builder.ResizeCanvas(0, 0), 1);
  EXPECT_EQ(builder.GetCanvasSize(), std::make_pair(640, 480));

  host_.Clear();
  Requests atStart;
  IRecTask* previewTask = nullptr;
  const std::string file = Record(builder, 2000ms, [&](IRecOutput*) {
    const auto end = std::chrono::steady_clock::now() + 2000ms;
    atStart = host_.Requests();
    previewTask = host_.previewTask;
    host_.Clear();
    builder.TakeScreenshot();
    std::this_thread::sleep_until(end);
  });
  EXPECT_EQ(atStart,
            (Requests{"SetRecallConfig", "CreateDevicePreview", "ShowDevicePreview(1,1,1)", "ShowFlow(1,1)"}));
  EXPECT_EQ(previewTask, task);
  EXPECT_EQ(host_.Requests(), (Requests{"ShowFlow(0,0)", "ShowDevicePreview(1,0,0)"}));
  EXPECT_EQ(host_.previewTask, nullptr);
  EXPECT_EQ(preview.Count(WM_INITDIALOG, 0, 0), 1);
  EXPECT_TRUE(PumpUntil([&] { return preview.CountAny(WM_CLOSE) == 1; }));
  EXPECT_EQ(builder.GetModeWindow(), nullptr);
  {
    CModeBuidlerCamera shown;
    shown.ShowModeWindow(0, 1);
  }
  EXPECT_TRUE(PumpUntil([&] { return preview.CountAny(WM_CLOSE) == 2; })) << "a builder that goes closes its preview";

  ASSERT_FALSE(file.empty());
  EXPECT_EQ(OutputFiles().size(), 1u) << "no screenshot in a device mode";
  const MediaCheck media = CheckMedia(file, 320, 240);
  ASSERT_TRUE(media.opened);
  EXPECT_EQ(media.decodeErrors, 0);
  EXPECT_TRUE(lastSpan_.Holds(media.duration));
  EXPECT_EQ(media.width, 640);
  EXPECT_EQ(media.height, 480);
  const std::uint32_t centre = (std::uint32_t{media.probeRgb[0]} << 16) | (std::uint32_t{media.probeRgb[1]} << 8) |
                               media.probeRgb[2];
  EXPECT_TRUE(NearColor(centre, kRed, 40)) << std::hex << centre;
}

TEST_F(DeviceModes, SetDeviceKeepsAListedResolutionElseTakesTheFirstAndMovesTheSourceToTheOrigin) {
  const std::unique_ptr<CModeBuilderDshow> builder = BuiltWithCamera(ModeDshow);
  IRecTask* task = builder->GetRecTask();
  IRecSrcDShow* camera = GetTaskDShowSource(task);
  ASSERT_NE(camera, nullptr);
  struct Case {
    const wchar_t* device;
    const char* resolutionBefore;
    int result;
    const char* id;
    const char* resolution;
    Placement placed;
  } cases[] = {
      {L"Cam C", "640x480", kModeDone, "/dev/video9", "640x480", {0, 0}},    // listed: kept
      {L"Cam C", "320x240", kModeDone, "/dev/video9", "1280x720", {0, 0}},   // not listed: the first
      {L"Cam B", "640x480", kModeDone, "/dev/video7", "320x240", {0, 0}},
      {L"Cam D", "640x480", kModeNothing, "/dev/video3", "640x480", {-40, -30}},  // not a device
      {L"", "640x480", kModeDone, "", "640x480", {-40, -30}},                  // cleared
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.resolutionBefore << " " << c.id);
    camera->SetVideoDeviceId("/dev/video3");
    camera->SetResolution(c.resolutionBefore);
    task->SetPosition(camera->GetName(), -40, -30);
    EXPECT_EQ(builder->SetDevice(c.device), c.result);
    EXPECT_EQ(camera->GetVideoDeviceId(), c.id);
    EXPECT_EQ(camera->GetResolution(), c.resolution);
    EXPECT_EQ(TopLeft(task, camera), c.placed);
  }

  // While a device load runs nothing is chosen.
  camera->SetVideoDeviceId("/dev/video3");
  auto gate = std::make_shared<WorkerGate>();
  GetSharedMainThreadTask().pool.AddTask(L"gate", gate);
  GetSharedMainThreadTask().LoadCameraDevices(nullptr);
  EXPECT_EQ(builder->SetDevice(L"Cam B"), kModeNothing);
  gate->Release();
  GetSharedMainThreadTask().pool.JoinWorkers();
  EXPECT_EQ(camera->GetVideoDeviceId(), "/dev/video3");
  EXPECT_EQ(builder->SetDevice(L"Cam B"), kModeDone);
}

TEST_F(DeviceModes, CanvasTakesTheSourcesAbsoluteSizeAndTheModesOfferNoBarScreenshotOrDrawing) {
  CModeBuilderDshow unbuilt;
  EXPECT_EQ(unbuilt.ShowOptions(0), kModeNothing);
  EXPECT_EQ(unbuilt.ResizeCanvas(0, 0), 0);

  const std::unique_ptr<CModeBuilderDshow> builder = BuiltWithCamera(ModeDshow);
  EXPECT_EQ(builder->ShowOptions(0), kModeDone);
  IRecTask* task = builder->GetRecTask();
  IRecSrcDShow* camera = GetTaskDShowSource(task);
  ASSERT_NE(camera, nullptr);
  camera->SetResolution("320x240");
  SourceTransform mirrored;
  mirrored.x = 320;
  mirrored.scaleX = -1;
  task->SetSourceTransform(camera->GetName(), mirrored);
  EXPECT_EQ(builder->ResizeCanvas(0, 0), 1);
  EXPECT_EQ(builder->GetCanvasSize(), std::make_pair(320, 240));
  camera->SetResolution("");  // no size
  EXPECT_EQ(builder->ResizeCanvas(0, 0), 1);
  EXPECT_EQ(builder->GetCanvasSize(), std::make_pair(1000, 600));
  EXPECT_EQ(builder->ResizeCanvas(0, 0), 1) << "an unchanged canvas is no failure";

  for (int type : {ModeDshow, ModeCamera}) {
    const std::unique_ptr<IModeBuilder> mode(CreateModeBuilder(type));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetModeType(), type);
    EXPECT_FALSE(mode->CanShowFlow());
    EXPECT_FALSE(mode->ShowFlowScreenshot());
    EXPECT_FALSE(mode->ShowFlowPaint());
    EXPECT_FALSE(mode->IsAudioOnly());
    EXPECT_EQ(mode->ToggleModeWindow(), 0);
  }
}

TEST_F(DeviceModes, OverlayClearsTheDeviceWithoutASavedMemoAndPlacesTheCameraWithOne) {
  const std::unique_ptr<CModeBuilderDshow> bare = BuiltWithCamera(ModeCamera);
  IRecSrcDShow* bareCamera = GetTaskDShowSource(bare->GetRecTask());
  ASSERT_NE(bareCamera, nullptr);
  EXPECT_EQ(bareCamera->GetVideoDeviceId(), "");
  EXPECT_EQ(bare->GetCameraMemo(), nullptr);

  // A saved overlay with its camera on Cam B at (100, 50).
  ASSERT_EQ(bare->SetDevice(L"Cam B"), kModeDone);
  bare->GetRecTask()->SetPosition(bareCamera->GetName(), 100, 50);
  bare->Capture();
  pugi::xml_document saved;
  bare->Save(saved);

  CModeBuidlerCamera overlay;
  overlay.Load(saved.child("mode"));
  EXPECT_NE(overlay.GetCameraMemo(), nullptr);
  overlay.Build(overlay.GetMemoTask());
  ASSERT_TRUE(WaitForRefreshes(2));
  IRecSrcDShow* camera = GetTaskDShowSource(overlay.GetRecTask());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetVideoDeviceId(), "/dev/video7");
  EXPECT_EQ(TopLeft(overlay.GetRecTask(), camera), (Placement{100, 50}));
}

// Saving as the mode list does (a snapshot, then Save), loading into a new builder and building
// it gives the camera back as it was; a later load replaces what an earlier one set aside, and a
// rebuild keeps the camera.
TEST_F(DeviceModes, SavedLoadedAndBuiltBuilderGetsItsCameraBack) {
  for (int type : {ModeDshow, ModeCamera}) {
    SCOPED_TRACE(type);
    pugi::xml_document earlier, later;
    {
      const std::unique_ptr<CModeBuilderDshow> first = BuiltWithCamera(type);
      IRecTask* task = first->GetRecTask();
      IRecSrcDShow* camera = GetTaskDShowSource(task);
      ASSERT_NE(camera, nullptr);
      ASSERT_EQ(first->SetDevice(L"Cam B"), kModeDone);
      first->Capture();
      first->Save(earlier);
      ASSERT_EQ(first->SetDevice(L"Cam C"), kModeDone);
      camera->SetResolution("1280x720");
      task->SetPosition(camera->GetName(), 60, 40);
      first->Capture();
      first->Save(later);
      EXPECT_EQ(task->GetSourcesByType(RecSrcDShow).size(), 1u);
    }
    const std::unique_ptr<CModeBuilderDshow> second(dynamic_cast<CModeBuilderDshow*>(CreateModeBuilder(type)));
    second->Load(earlier.child("mode"));
    second->Load(later.child("mode"));
    int refreshes = mainWnd_.CountAny(WM_REFRESH_MODE_VIEW);
    second->Build(second->GetMemoTask());
    ASSERT_TRUE(WaitForRefreshes(refreshes + 1));
    IRecTask* task = second->GetRecTask();
    IRecSrcDShow* camera = GetTaskDShowSource(task);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetVideoDeviceId(), "/dev/video9");
    EXPECT_EQ(camera->GetResolution(), "1280x720");
    EXPECT_EQ(TopLeft(task, camera), (Placement{60, 40}));

    second->Build(second->GetMemoTask());
    ASSERT_TRUE(WaitForRefreshes(refreshes + 2));
    EXPECT_EQ(task->GetSources(), std::vector<IRecSrc*>{camera});
    EXPECT_EQ(camera->GetVideoDeviceId(), "/dev/video9");
    EXPECT_EQ(TopLeft(task, camera), (Placement{60, 40}));
  }
}

TEST_F(DeviceModes, SaveWaitsForTheCameraAndHandsItToTheSceneOnce) {
  CModeBuilderDshow builder;
  builder.Build(nullptr);
  pugi::xml_document saved;
  EXPECT_EQ(builder.Save(saved), 1);
  IRecTask* task = builder.GetRecTask();
  IRecSrcDShow* camera = GetTaskDShowSource(task);
  ASSERT_NE(camera, nullptr) << "the camera the worker made is in the scene";
  ASSERT_TRUE(WaitForRefreshes(1));
  EXPECT_EQ(task->GetSources(), std::vector<IRecSrc*>{camera});
}

TEST_F(DeviceModes, ABuilderDeletedWhileItsCameraIsOnTheWayDropsTheCompletion) {
  auto builder = std::make_unique<CModeBuilderDshow>();
  builder->Build(nullptr);
  GetSharedMainThreadTask().pool.JoinWorkers();  // made; its completion waits for this thread
  IRecSrcDShow* camera = builder->GetPendingCamera();
  ASSERT_NE(camera, nullptr);
  const std::string name = camera->GetName();
  EXPECT_TRUE(GetCameraSourceRegistry().contains(name));
  builder.reset();
  EXPECT_FALSE(GetCameraSourceRegistry().contains(name));
  if (obs_source_t* left = obs_get_source_by_name(name.c_str())) {
    EXPECT_TRUE(obs_source_removed(left)) << "the camera that never reached a scene goes with its builder";
    obs_source_release(left);
  }
  // Completions arrive in order: once a later one has run, the dropped one had its turn.
  bool loaded = false;
  GetSharedMainThreadTask().LoadCameraDevices([&](unsigned, unsigned, long) { return loaded = true; });
  ASSERT_TRUE(PumpUntil([&] { return loaded; }));
  EXPECT_EQ(mainWnd_.CountAny(WM_REFRESH_MODE_VIEW), 0);
}

}  // namespace
