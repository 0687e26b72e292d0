// A builder's scene: the "mode" element it is saved as and read back from, and the canvas it
// sizes for its monitor.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/CoreVideoParam.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/CModeBuilderFullscreen.h"
#include "modes/builders/task_sources.h"
#include "modes/memo/CMemoTask.h"
#include "tests/modes/builders/builder_fixture.h"

namespace {

class BuilderScene : public BuilderOnEngine {
 protected:
  static std::pair<int, int> EngineCanvas() {
    const CoreVideoParam* video = CObsEngine::GetInstance()->GetVideoParam();
    return {video->width, video->height};
  }
};

TEST_F(BuilderScene, ModeElementRoundTrip) {
  pugi::xml_document empty;
  CModeBuilderFullscreen fresh;
  ASSERT_EQ(fresh.Save(empty), 1);
  const pugi::xml_node bare = empty.child("mode");
  ASSERT_TRUE(bare);
  EXPECT_EQ(std::distance(bare.attributes_begin(), bare.attributes_end()), 3);
  EXPECT_EQ(bare.attribute("modeType").as_int(-1), 0);
  EXPECT_FALSE(bare.child("memoRec"));

  CModeBuilderFullscreen original;
  ASSERT_EQ(original.Build(nullptr), 1);
  GetTaskMonitorSource(original.GetRecTask())->SetMonitor(1);
  ASSERT_NE(original.Capture(), nullptr);
  pugi::xml_document saved;
  original.Save(saved);
  EXPECT_TRUE(saved.child("mode").child("memoRec").child("task"));

  CModeBuilderFullscreen restored;
  ASSERT_EQ(restored.Load(saved.child("mode")), 1);
  ASSERT_NE(restored.GetMemoTask(), nullptr);
  ASSERT_EQ(restored.Build(restored.GetMemoTask()), 1);
  const std::vector<IRecSrc*> monitors = restored.GetRecTask()->GetSourcesByType(RecSrcMonitor);
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(dynamic_cast<IRecSrcMonitor*>(monitors[0])->GetMonitor(), 1);
  EXPECT_EQ(restored.GetCanvasSize(), std::make_pair(1920, 1080));
  EXPECT_EQ(EngineCanvas(), std::make_pair(1920, 1080));

  // A "memoRec" without its "task" leaves the memo as it was.
  CMemoTask* kept = restored.GetMemoTask();
  pugi::xml_document partial;
  partial.append_child("mode").append_child("memoRec");
  EXPECT_EQ(restored.Load(partial.child("mode")), 1);
  EXPECT_EQ(restored.GetMemoTask(), kept);
}

TEST_F(BuilderScene, CanvasFollowsTheMonitorAndKeepsTheCameraPictureInItsCorner) {
  CModeBuilderFullscreen builder;
  ASSERT_EQ(builder.Build(nullptr), 1);
  IRecTask* task = builder.GetRecTask();
  EXPECT_EQ(builder.GetCanvasSize(), std::make_pair(1920, 1080));

  // A camera picture 20 pixels from the right and bottom edges stays so on another canvas.
  IRecSrc* camera = task->AddSourceOfType(RecSrcDShow);
  ASSERT_NE(camera, nullptr);
  const RECT before = task->GetSourceRect(camera->GetName());
  task->SetPosition(camera->GetName(), 1920 - 20 - (before.right - before.left), 1080 - 20 - (before.bottom - before.top));
  ASSERT_EQ(builder.ResizeCanvas(1280, 720), 1);
  EXPECT_EQ(EngineCanvas(), std::make_pair(1280, 720));
  const RECT after = task->GetSourceRect(camera->GetName());
  EXPECT_EQ(after.right, 1280 - 20);
  EXPECT_EQ(after.bottom, 720 - 20);

  // An unchanged canvas is no failure.
  EXPECT_EQ(builder.ResizeCanvas(1280, 720), 1);

  // A monitor picture with nothing left of it falls back to 1000 x 600.
  IRecSrcMonitor* monitor = GetTaskMonitorSource(task);
  task->SetCrop(monitor->GetName(), 1920, 0, 0, 0);
  ASSERT_EQ(builder.ResizeCanvas(0, 0), 1);
  EXPECT_EQ(builder.GetCanvasSize(), std::make_pair(1000, 600));
  EXPECT_EQ(EngineCanvas(), std::make_pair(1000, 600));

  // Without a monitor source there is nothing to size.
  task->RemoveSourcesByType(RecSrcMonitor);
  EXPECT_EQ(builder.ResizeCanvas(0, 0), 0);
}

}  // namespace
