// The camera tasks with real camera sources of the engine on the test display, over generated
// camera devices (these machines have no camera).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/CObsRecSrcDShow.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "modes/camera/CameraTaskRunner.h"
#include "modes/camera/camera_device_tables.h"
#include "modes/camera/camera_main_wnd.h"
#include "modes/camera/camera_recovered.h"
#include "modes/camera/camera_source_registry.h"
#include "modes/camera/camera_task_counters.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/modes/camera/camera_test_support.h"
#include "tests/support/HandOffTarget.h"

namespace {

class CameraTasksOnEngine : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Use(TwoCameras());
    target_ = std::make_unique<HandOffTarget>();
  }
  void TearDown() override {
    GetSharedMainThreadTask().pool.JoinWorkers();
    PumpFor(50);
    for (IRecSrc*& source : made_) {
      RegisterCameraSource(source, false);
      CObsEngine::GetInstance()->DestroySource(&source);
    }
    target_.reset();
    EngineOnTestDisplay::TearDown();
    SetVideoDeviceBackend(nullptr);
  }
  void Use(std::vector<VideoDeviceInfo> devices) {
    devices_ = std::make_shared<GeneratedDevices>(std::move(devices));
    SetVideoDeviceBackend(devices_);
  }
  CObsRecSrcDShow* MakeCamera(const std::string& deviceId) {
    IRecSrc* source = CObsEngine::GetInstance()->CreateSource(RecSrcDShow);
    made_.push_back(source);
    auto* camera = dynamic_cast<CObsRecSrcDShow*>(source);
    camera->SetVideoDeviceId(deviceId);
    return camera;
  }
  // Runs a device load and waits for its callback.
  void LoadDevices() {
    std::atomic<bool> done{false};
    GetSharedMainThreadTask().LoadCameraDevices([&](unsigned, unsigned, long) { return done = true; });
    ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  }

  std::shared_ptr<GeneratedDevices> devices_;
  std::unique_ptr<HandOffTarget> target_;
  std::vector<IRecSrc*> made_;
};

std::vector<std::string> Keys(const CameraResolutionList& list) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : list) keys.push_back(key);
  return keys;
}

TEST_F(CameraTasksOnEngine, ADeviceLoadListsEveryDeviceWithItsResolutions) {
  LoadDevices();
  CameraDeviceList devices;
  GetCameraDeviceMap(devices);
  EXPECT_EQ(devices, (CameraDeviceList{{"Cam A", "/dev/video3"}, {"Cam B", "/dev/video7"}}));
  CameraResolutionList resolutions;
  ASSERT_EQ(GetCameraResolutions("/dev/video3", resolutions), 0);
  EXPECT_EQ(Keys(resolutions), (std::vector<std::string>{"1920x1080", "640x480"}));
  ASSERT_EQ(GetCameraResolutionsByName("Cam B", resolutions), 0);
  EXPECT_EQ(Keys(resolutions), (std::vector<std::string>{"1280x720"}));
  EXPECT_EQ(devices_->opens, 0) << "listing switches no device on";
}

TEST_F(CameraTasksOnEngine, AnUnpluggedDeviceLeavesTheListButKeepsItsResolutions) {
  LoadDevices();
  Use({TwoCameras()[1]});  // Cam B unplugged
  LoadDevices();
  CameraDeviceList devices;
  GetCameraDeviceMap(devices);
  EXPECT_EQ(devices, (CameraDeviceList{{"Cam A", "/dev/video3"}}));
  CameraResolutionList resolutions;
  EXPECT_EQ(GetCameraResolutions("/dev/video7", resolutions), 0);
  EXPECT_EQ(GetCameraResolutionsByName("Cam B", resolutions), -1);

  Use({});  // no camera at all
  LoadDevices();
  GetCameraDeviceMap(devices);
  EXPECT_TRUE(devices.empty());
  EXPECT_EQ(GetCameraResolutions("/dev/video3", resolutions), 0);
}

// Readers on the user-interface thread while loads replace the tables: each read is a whole list.
TEST_F(CameraTasksOnEngine, ReadsDuringDeviceLoadsSeeWholeTables) {
  LoadDevices();
  for (int i = 0; i < 10; ++i) GetSharedMainThreadTask().LoadCameraDevices(nullptr);
  CameraDeviceList devices;
  CameraResolutionList resolutions;
  do {
    GetCameraDeviceMap(devices);
    ASSERT_EQ(devices.size(), 2u);
    ASSERT_EQ(GetCameraResolutionsByName("Cam A", resolutions), 0);
    ASSERT_EQ(resolutions.size(), 2u);
  } while (GetCameraTaskKinds() & kCameraDeviceLoad);
}

TEST_F(CameraTasksOnEngine, SwitchingOneCameraOnSwitchesTheOthersOffAndAnActiveOneStaysOn) {
  CObsRecSrcDShow* a = MakeCamera("/dev/video3");
  CObsRecSrcDShow* b = MakeCamera("/dev/video7");
  CameraTaskRunner& runner = GetSharedMainThreadTask();
  runner.ActivateCameraSource(a, true);
  runner.pool.JoinWorkers();
  EXPECT_TRUE(a->GetActive());
  EXPECT_FALSE(b->GetActive());
  // Each device opens its stream on its own thread once switched on; one switched off before its
  // thread came round would never count.
  ASSERT_TRUE(Eventually([&] { return devices_->opens == 1; }));

  runner.ActivateCameraSource(b, true);
  runner.pool.JoinWorkers();
  EXPECT_FALSE(a->GetActive());
  EXPECT_TRUE(b->GetActive());
  EXPECT_EQ(GetCameraSourceRegistry(), (CameraSourceMap{{a->GetName(), a}, {b->GetName(), b}}));

  ASSERT_TRUE(Eventually([&] { return devices_->opens == 2; }));
  runner.ActivateCameraSource(b, true);
  runner.pool.JoinWorkers();
  EXPECT_TRUE(b->GetActive());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(devices_->opens, 2) << "an active camera is not switched off and on again";

  runner.ActivateCameraSource(b, false);
  runner.pool.JoinWorkers();
  EXPECT_FALSE(a->GetActive());
  EXPECT_FALSE(b->GetActive());
}

class CameraRecoveryOnEngine : public CameraTasksOnEngine {
 protected:
  void SetUp() override {
    CameraTasksOnEngine::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    scene_ = std::make_unique<CObsRecTask>();
    builder_.task = scene_.get();
    SetCameraMainWnd(mainWnd_.hwnd());
  }
  void TearDown() override {
    SetCameraMainWnd(nullptr);
    if (IRecSrcDShow* camera = builder_.GetPendingCamera()) {
      RegisterCameraSource(camera, false);
      if (!scene_->GetSource(camera->GetName())) made_.push_back(camera);
    }
    scene_.reset();
    CameraTasksOnEngine::TearDown();
  }
  // Recovers the builder's camera with the overlay builder's callback and waits for it.
  void Recover(ICameraMemo* memo) {
    std::atomic<bool> done{false};
    GetSharedMainThreadTask().RecoverCameraSource(&builder_, memo, [&](unsigned, unsigned, long) {
      done = true;
      return OnCameraRecovered(builder_);
    });
    ASSERT_TRUE(PumpUntil([&] { return done && mainWnd_.refreshes() == 1; }));
    EXPECT_EQ(mainWnd_.wrongRefreshes(), 0);
  }

  MainWndProbe mainWnd_;
  std::unique_ptr<CObsRecTask> scene_;
  FakeBuilder builder_;
  FakeMemo memo_;
};

TEST_F(CameraRecoveryOnEngine, ABuilderWithoutCameraGetsARegisteredOneWithItsMemoAppliedAndPlaced) {
  builder_.memo = &memo_;
  Recover(&memo_);
  IRecSrcDShow* camera = builder_.GetPendingCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(GetCameraSourceRegistry(), (CameraSourceMap{{camera->GetName(), camera}}));
  EXPECT_EQ(memo_.applied, 1);
  EXPECT_EQ(memo_.applyTask, nullptr);
  EXPECT_EQ(memo_.applySource, camera);
  EXPECT_NE(memo_.applyThread, std::this_thread::get_id()) << "applied on the camera worker";
  EXPECT_EQ(scene_->GetSource(camera->GetName()), camera);
  EXPECT_EQ(memo_.transformed, 1);
  EXPECT_EQ(memo_.transformTask, scene_.get());
  EXPECT_EQ(memo_.transformSource, camera);
}

TEST_F(CameraRecoveryOnEngine, APendingCameraIsReusedUnregisteredAndTheMemoStillApplied) {
  CObsRecSrcDShow* pending = MakeCamera("/dev/video7");
  made_.clear();  // the scene takes it
  builder_.SetPendingCamera(pending);
  builder_.memo = &memo_;
  Recover(&memo_);
  EXPECT_EQ(builder_.GetPendingCamera(), pending);
  EXPECT_TRUE(GetCameraSourceRegistry().empty());
  EXPECT_EQ(memo_.applySource, pending);
  EXPECT_EQ(scene_->GetSources(), std::vector<IRecSrc*>{pending});
  EXPECT_EQ(pending->GetVideoDeviceId(), "/dev/video7");
}

TEST_F(CameraRecoveryOnEngine, WithoutASavedMemoTheCameraJoinsTheSceneWithItsDeviceCleared) {
  CObsRecSrcDShow* pending = MakeCamera("/dev/video3");
  made_.clear();
  builder_.SetPendingCamera(pending);
  Recover(&memo_);  // the task's memo; the builder has saved none
  EXPECT_EQ(memo_.applied, 1);
  EXPECT_EQ(memo_.transformed, 0);
  EXPECT_EQ(scene_->GetSource(pending->GetName()), pending);
  EXPECT_EQ(pending->GetVideoDeviceId(), "");
}

}  // namespace
