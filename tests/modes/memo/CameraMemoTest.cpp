// The device memo on real camera sources over generated devices (these machines have no
// camera): the camera registry follows the saved active flag, and a machine without cameras
// keeps no camera source in the scene.
#include <gtest/gtest.h>

#include <obs.h>

#include <atomic>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <thread>

#include "engine/sources/IRecSrcDShow.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "modes/camera/ICameraMemo.h"
#include "modes/camera/camera_source_registry.h"
#include "modes/memo/CMemoDshow.h"
#include "platform/capture/video_devices.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

namespace {

int LibobsInputCount() {
  int count = 0;
  obs_enum_sources([](void* param, obs_source_t*) { return ++*static_cast<int*>(param), true; }, &count);
  return count;
}

class ListedDevices : public VideoDeviceBackend {
 public:
  explicit ListedDevices(std::vector<VideoDeviceInfo> devices) : devices_(std::move(devices)) {}
  std::vector<VideoDeviceInfo> List() override { return devices_; }
  std::unique_ptr<VideoDeviceStream> Open(const std::string&, int, int, std::int64_t) override { return nullptr; }

 private:
  std::vector<VideoDeviceInfo> devices_;
};

class CameraMemo : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    task_ = std::make_unique<CObsRecTask>();
  }
  void TearDown() override {
    for (const auto& [name, source] : GetCameraSourceRegistry()) RegisterCameraSource(source, false);
    task_.reset();
    EngineOnTestDisplay::TearDown();
    SetVideoDeviceBackend(nullptr);
  }
  static std::unique_ptr<CMemoDshow> Memo(const char* active) {
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("dshow");
    node.append_attribute("id") = "/dev/video3";
    node.append_attribute("active") = active;
    node.append_attribute("pos") = "12,34";
    auto memo = std::make_unique<CMemoDshow>(nullptr, nullptr);
    memo->Load(node);
    return memo;
  }
  std::unique_ptr<CObsRecTask> task_;
};

TEST_F(CameraMemo, ActiveFlagDecidesRegistration) {
  SetVideoDeviceBackend(std::make_shared<ListedDevices>(
      std::vector<VideoDeviceInfo>{{"/dev/video3", "Cam A", {{640, 480, {333333}}}}}));
  for (const char* active : {"true", "false"}) {
    SCOPED_TRACE(active);
    task_->RemoveAllSources(true);
    ASSERT_EQ(Memo(active)->Apply(task_.get(), nullptr), 1);
    auto sources = task_->GetSourcesByType(RecSrcDShow);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(dynamic_cast<IRecSrcDShow*>(sources[0])->GetVideoDeviceId(), "/dev/video3");
    EXPECT_FLOAT_EQ(task_->GetSourceTransform(sources[0]->GetName()).x, 12.0f);
    EXPECT_EQ(GetCameraSourceRegistry().contains(sources[0]->GetName()), std::string(active) == "true");
    RegisterCameraSource(sources[0], false);
  }
}

TEST_F(CameraMemo, NoDevicesLeavesNoCameraBehind) {
  SetVideoDeviceBackend(std::make_shared<ListedDevices>(std::vector<VideoDeviceInfo>{}));
  std::unique_ptr<CMemoDshow> memo = Memo("true");
  const int inputsBefore = LibobsInputCount();
  EXPECT_EQ(memo->Apply(task_.get(), nullptr), 0);
  EXPECT_TRUE(task_->GetSources().empty());
  EXPECT_EQ(LibobsInputCount(), inputsBefore);  // the source it made is not left behind
  EXPECT_TRUE(GetCameraSourceRegistry().empty());

  // Through the camera tasks' side the placement alone is handed over.
  IRecSrc* camera = task_->AddSourceOfType(RecSrcDShow);
  ICameraMemo& cameraSide = *memo;
  EXPECT_EQ(cameraSide.ApplyTransform(task_.get(), camera), 1);
  EXPECT_FLOAT_EQ(task_->GetSourceTransform(camera->GetName()).y, 34.0f);
  EXPECT_EQ(cameraSide.ApplyTransform(nullptr, camera), 0);
}

// The camera worker applies the memo to a recovered camera while the user-interface thread, taking
// a snapshot of the scene, asks whether the memo was left out of it (run under ThreadSanitizer).
TEST_F(CameraMemo, AppliedOnTheCameraWorkerWhileTheSceneAsksWhetherItWasLeftOut) {
  SetVideoDeviceBackend(std::make_shared<ListedDevices>(
      std::vector<VideoDeviceInfo>{{"/dev/video3", "Cam A", {{640, 480, {333333}}}}}));
  std::unique_ptr<CMemoDshow> memo = Memo("false");
  IRecSrc* camera = task_->AddSourceOfType(RecSrcDShow);
  ASSERT_NE(camera, nullptr);
  ICameraMemo& cameraSide = *memo;
  std::atomic<bool> applied = false;
  std::thread worker([&] {
    for (int i = 0; i < 20; ++i) cameraSide.Apply(nullptr, camera);
    applied = true;
  });
  bool leftOut = false;
  while (!applied) leftOut |= memo->LeftOutOfScene();
  worker.join();
  EXPECT_FALSE(leftOut);
  EXPECT_EQ(dynamic_cast<IRecSrcDShow*>(camera)->GetVideoDeviceId(), "/dev/video3");
}

}  // namespace
