#include <gtest/gtest.h>

#include <memory>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/CObsRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "platform/capture/capture_keys.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

namespace {

class MonitorSourceSettings : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    src_.reset(new CObsRecSrcMonitor());
  }
  void TearDown() override {
    src_.reset();
    EngineOnTestDisplay::TearDown();
  }
  std::unique_ptr<CObsRecSrcMonitor> src_;
};

TEST_F(MonitorSourceSettings, NewSourceReportsItsDefaultMonitorsSize) {
  EXPECT_EQ(src_->GetType(), RecSrcMonitor);
  EXPECT_EQ(src_->GetMonitor(), 0);
  EXPECT_EQ(src_->GetSize(), std::make_pair(1920, 1080));
  EXPECT_EQ(src_->GetScaleSize(), std::make_pair(1920, 1080));
  EXPECT_EQ(src_->GetObsSrc()->GetId(), kMonitorCaptureId);
}

TEST_F(MonitorSourceSettings, ScaleSizeIsStoredButTheSizeStaysTheMonitors) {
  src_->SetScaleSize(1280, 720);
  EXPECT_EQ(src_->GetScaleSize(), std::make_pair(1280, 720));
  EXPECT_EQ(src_->GetSize(), std::make_pair(1920, 1080));
}

TEST_F(MonitorSourceSettings, ButtonsOutsideLeftAndRightAreIgnored) {
  src_->SetClickAnimation(0, true);
  src_->SetClickAnimation(1, false);
  src_->SetClickAnimation(2, true);
  src_->SetClickColor(0, 0x112233);
  src_->SetClickColor(1, 0x445566);
  src_->SetClickColor(-1, 0x778899);
  EXPECT_TRUE(src_->GetClickAnimation(0));
  EXPECT_FALSE(src_->GetClickAnimation(1));
  EXPECT_FALSE(src_->GetClickAnimation(2));
  EXPECT_EQ(src_->GetClickColor(0), 0x112233);
  EXPECT_EQ(src_->GetClickColor(1), 0x445566);
  EXPECT_EQ(src_->GetClickColor(-1), 0);
  EXPECT_TRUE(src_->GetObsSrc()->GetBool(kKeyAnimateLeft));
  EXPECT_EQ(src_->GetObsSrc()->GetInt(kKeyAnimateColorRight), 0x445566);

  struct Case {
    int button;
    int radius;
    int expected;
  };
  const Case cases[] = {{-1, 11, 11}, {0, 12, 12}, {1, 13, 13}, {2, 99, 13}, {-2, 98, 13}};
  for (const Case& c : cases) {
    src_->SetClickRadius(c.button, c.radius);
    EXPECT_EQ(src_->GetClickRadius(), c.expected) << "button " << c.button;
  }
}

TEST_F(MonitorSourceSettings, MonitorChoiceSetsTheSizeAndAnUnlistedIndexKeepsIt) {
  src_->SetMonitor(1);
  EXPECT_EQ(src_->GetMonitor(), 1);
  EXPECT_EQ(src_->GetSize(), std::make_pair(1920, 1080));
  EXPECT_EQ(src_->GetObsSrc()->GetSize(), std::make_pair(1920, 1080));
  src_->SetMonitor(7);
  EXPECT_EQ(src_->GetSize(), std::make_pair(1920, 1080));
  const std::map<std::string, int> list = src_->GetMonitorList();
  EXPECT_EQ(list.size(), 2u);
  src_->SetCaptureCursor(false);
  EXPECT_FALSE(src_->GetCaptureCursor());
}

// A task that records what the source asks of it and keeps one placement per name; its scene
// stays empty.
class RecordingTask : public CObsRecTask {
 public:
  SourceTransform GetSourceTransform(const std::string& name) override {
    auto it = placements.find(name);
    return it == placements.end() ? SourceTransform{} : it->second;
  }
  bool SetSourceTransform(const std::string& name, const SourceTransform& t) override {
    calls.push_back("place " + name);
    placements[name] = t;
    return true;
  }
  IRecSrc* AddSource(IRecSrc* source) override {
    calls.push_back("add " + source->GetName());
    return source;
  }
  IRecSrc* DetachSource(const std::string& name, bool destroy) override {
    calls.push_back("detach " + name + (destroy ? " destroy" : " keep"));
    return nullptr;
  }
  std::vector<std::string> calls;
  std::map<std::string, SourceTransform> placements;
};

TEST_F(MonitorSourceSettings, SwitchingModeRecreatesTheLibobsSourceWithItsSettingsInsideTheTask) {
  ASSERT_TRUE(IsCompatibleCaptureAvailable());
  src_->SetMonitor(1);
  src_->SetCaptureCursor(false);
  src_->SetClickColor(1, 0xABCDEF);
  RecordingTask task;
  src_->SetOwner(&task);
  const std::string oldName = src_->GetName();
  SourceTransform placed;
  placed.x = 40;
  placed.scaleX = 0.5f;
  placed.rotation = 90;
  placed.cropLeft = 7;
  task.placements[oldName] = placed;

  src_->SetCompatibleMode(true);
  const std::string newName = src_->GetName();
  EXPECT_NE(newName, oldName);
  EXPECT_EQ(src_->GetObsSrc()->GetId(), kMonitorCompatibleCaptureId);
  EXPECT_EQ(task.calls,
            (std::vector<std::string>{"detach " + oldName + " keep", "add " + newName, "place " + newName}));
  const SourceTransform kept = task.GetSourceTransform(newName);
  EXPECT_EQ(kept.x, 40);
  EXPECT_EQ(kept.scaleX, 0.5f);
  EXPECT_EQ(kept.rotation, 90);
  EXPECT_EQ(kept.cropLeft, 7);
  EXPECT_EQ(src_->GetMonitor(), 1);
  EXPECT_FALSE(src_->GetCaptureCursor());
  EXPECT_EQ(src_->GetClickColor(1), 0xABCDEF);
  EXPECT_EQ(src_->GetSize(), std::make_pair(1920, 1080));
  EXPECT_EQ(obs_get_source_by_name(oldName.c_str()), nullptr);

  // The mode already in force changes nothing, not even the name.
  src_->SetCompatibleMode(true);
  EXPECT_EQ(src_->GetName(), newName);
  EXPECT_EQ(task.calls.size(), 3u);

  src_->SetOwner(nullptr);
  src_->SetCompatibleMode(false);
  EXPECT_EQ(src_->GetObsSrc()->GetId(), kMonitorCaptureId);
  EXPECT_EQ(src_->GetMonitor(), 1);
}

TEST_F(MonitorSourceSettings, CloneOfACompatibleSourceIsAUsualOneWithTheSameSettings) {
  src_->SetMonitor(1);
  src_->SetClickAnimation(1, true);
  src_->SetScaleSize(800, 600);
  src_->SetCompatibleMode(true);
  std::unique_ptr<IRecSrc> clone(src_->Clone());
  auto* copy = dynamic_cast<CObsRecSrcMonitor*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetObsSrc()->GetId(), kMonitorCaptureId);
  EXPECT_NE(copy->GetName(), src_->GetName());
  EXPECT_EQ(copy->GetMonitor(), 1);
  EXPECT_TRUE(copy->GetClickAnimation(1));
  EXPECT_EQ(copy->GetSize(), src_->GetSize());
  EXPECT_EQ(copy->GetOwner(), nullptr);
}

TEST_F(MonitorSourceSettings, ReleasedHolderLeavesNoLibobsSource) {
  const std::string name = src_->GetName();
  src_->ReleaseObsSrc();
  EXPECT_EQ(src_->GetObsSrc(), nullptr);
  EXPECT_EQ(obs_get_source_by_name(name.c_str()), nullptr);
  EXPECT_EQ(src_->GetName(), "");
}

}  // namespace
