// The camera choices of the main window through the recording part, over made-up cameras: which
// builder takes a device, and a new resolution that puts the camera back at the canvas origin.
#include <gtest/gtest.h>

#include <memory>

#include "app/controller/mode_keys.h"
#include "engine/sources/IRecSrcDShow.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/mode_results.h"
#include "modes/builders/task_sources.h"
#include "modes/camera/CameraTaskRunner.h"
#include "tests/app/controller/controller_fixture.h"
#include "tests/support/ColourCameras.h"
#include "tests/support/HandOffTarget.h"

namespace {

class CameraChoice : public ControllerOnEngine {
 protected:
  void SetUp() override {
    ControllerOnEngine::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    cameras_ = std::make_unique<ColourCameras>(ThreeCameras(), kCameraRed);
    handOff_ = std::make_unique<HandOffTarget>();
    bool loaded = false;
    // The load comes before the recording part that would restart the camera tasks after an
    // earlier controller of the test process stopped them.
    RestartCameraTasks();
    GetSharedMainThreadTask().LoadCameraDevices([&](unsigned, unsigned, long) { return loaded = true; });
    ASSERT_TRUE(PumpUntil([&] { return loaded; }));
    NewRecord();
    ASSERT_TRUE(PumpUntil([&] { return Camera(kModeKeyDshow) && Camera(kModeKeyCamera); }));
  }
  void TearDown() override {
    record_.reset();
    handOff_.reset();
    ControllerOnEngine::TearDown();
    cameras_.reset();
  }

  IRecSrcDShow* Camera(const wchar_t* key) { return GetTaskDShowSource(record_->modes.GetRecTask(key)); }

  std::unique_ptr<ColourCameras> cameras_;
  std::unique_ptr<HandOffTarget> handOff_;
};

TEST_F(CameraChoice, OutsideTheCameraModeTheOverlayTakesTheDeviceInItTheCameraMode) {
  IRecSrcDShow* device = Camera(kModeKeyDshow);
  IRecSrcDShow* overlay = Camera(kModeKeyCamera);
  const std::string deviceBefore = device->GetVideoDeviceId();
  ASSERT_NE(deviceBefore, "/dev/video7");

  EXPECT_EQ(record_->SetCameraDevice(L"Cam B"), kModeDone);
  EXPECT_EQ(overlay->GetVideoDeviceId(), "/dev/video7");
  EXPECT_EQ(device->GetVideoDeviceId(), deviceBefore);

  ASSERT_EQ(record_->SwitchMode(kModeKeyDshow), 1);
  EXPECT_EQ(record_->SetCameraDevice(L"Cam C"), kModeDone);
  EXPECT_EQ(device->GetVideoDeviceId(), "/dev/video9");
  EXPECT_EQ(overlay->GetVideoDeviceId(), "/dev/video7");
}

TEST_F(CameraChoice, ResetCameraSourceSetsTheResolutionAndPutsTheCameraAtTheOrigin) {
  ASSERT_EQ(record_->SwitchMode(kModeKeyDshow), 1);
  IRecTask* task = record_->modes.GetRecTask(kModeKeyDshow);
  IRecSrcDShow* camera = Camera(kModeKeyDshow);
  task->SetPosition(camera->GetName(), -40, -30);
  EXPECT_EQ(record_->ResetCameraSource(L"1920x1080"), 0);
  EXPECT_EQ(camera->GetResolution(), "1920x1080");
  const RECT r = task->GetSourceRect(camera->GetName());
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 1920);
  EXPECT_EQ(r.bottom, 1080);
}

}  // namespace
