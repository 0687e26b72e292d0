// The recording task on a real libobs scene with monitor sources (1920 x 1080 each).
#include <gtest/gtest.h>

#include <obs.h>

#include <memory>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

namespace {

constexpr int kMonitorWidth = 1920;
constexpr int kMonitorHeight = 1080;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

class RecTask : public EngineOnTestDisplay {
 protected:
  void TearDown() override {
    tasks_.clear();
    EngineOnTestDisplay::TearDown();
  }
  CObsRecTask* NewTask() {
    tasks_.push_back(std::make_unique<CObsRecTask>());
    return tasks_.back().get();
  }
  std::vector<std::unique_ptr<CObsRecTask>> tasks_;
};

TEST_F(RecTask, ScenesAreNamedByARunningNumber) {
  const std::string first = NewTask()->GetName();
  const std::string second = NewTask()->GetName();
  ASSERT_EQ(first.rfind("obs_sence: ", 0), 0u);
  EXPECT_EQ(std::stoi(second.substr(11)), std::stoi(first.substr(11)) + 1);
  EXPECT_EQ(tasks_[0]->GetCanvasSize(), std::make_pair(kCanvasWidth, kCanvasHeight));
}

TEST_F(RecTask, AddingASourceTwiceMakesOneItem) {
  CObsRecTask* task = NewTask();
  IRecSrc* src = task->AddSourceOfType(RecSrcMonitor);
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->GetOwner(), task);
  EXPECT_EQ(task->AddSource(src), src);
  EXPECT_EQ(task->AddSource(src), src);
  EXPECT_EQ(task->GetSources().size(), 1u);
  EXPECT_EQ(task->AddSource(nullptr), nullptr);
  EXPECT_EQ(task->AddSourceOfType(42), nullptr);
}

TEST_F(RecTask, BoxAndPositionAfterRotation) {
  struct Case {
    float degrees;
    RECT box;           // at scale 0.5 from (100, 50), before moving
    RECT afterRotation; // SetRotation keeps the box's top-left corner
    float x, y;         // position after SetRotation
  } cases[] = {
      {0, {100, 50, 1060, 590}, {100, 50, 1060, 590}, 100, 50},
      {90, {-440, 50, 100, 1010}, {100, 50, 640, 1010}, 640, 50},
      {90.5f, {-860, -490, 100, 50}, {100, 50, 1060, 590}, 1060, 590},
      {180, {-860, -490, 100, 50}, {100, 50, 1060, 590}, 1060, 590},
      {270, {100, -910, 640, 50}, {100, 50, 640, 1010}, 100, 1010},
      {270.5f, {100, 50, 1060, 590}, {100, 50, 1060, 590}, 100, 50},
      {-90, {100, 50, 1060, 590}, {100, 50, 1060, 590}, 100, 50},
  };
  CObsRecTask* task = NewTask();
  const std::string name = task->AddSourceOfType(RecSrcMonitor)->GetName();
  for (const Case& k : cases) {
    SourceTransform t;
    t.x = 100;
    t.y = 50;
    t.rotation = k.degrees;
    t.scaleX = t.scaleY = 0.5f;
    ASSERT_TRUE(task->SetSourceTransform(name, t));
    EXPECT_TRUE(SameRect(task->GetSourceRect(name), k.box)) << k.degrees << " " << Show(task->GetSourceRect(name));
    t.rotation = 0;
    task->SetSourceTransform(name, t);
    task->SetRotation(name, k.degrees);
    EXPECT_TRUE(SameRect(task->GetSourceRect(name), k.afterRotation))
        << k.degrees << " " << Show(task->GetSourceRect(name));
    const SourceTransform after = task->GetSourceTransform(name);
    EXPECT_FLOAT_EQ(after.x, k.x) << k.degrees;
    EXPECT_FLOAT_EQ(after.y, k.y) << k.degrees;
    EXPECT_FLOAT_EQ(task->GetSourceRotation(name), k.degrees);
  }
}

TEST_F(RecTask, SizeCropAndMoveShapeTheBox) {
  CObsRecTask* task = NewTask();
  IRecSrc* src = task->AddSourceOfType(RecSrcMonitor);
  const std::string name = src->GetName();
  EXPECT_EQ(task->SetSize(name, 480, 270), src);
  EXPECT_TRUE(SameRect(task->GetSourceRect(name), RECT{0, 0, 480, 270}));
  EXPECT_EQ(task->SetCrop(name, 192, 108, 0, 0), src);
  const SourceCrop crop = task->GetSourceCrop(name);
  EXPECT_EQ(crop.left, 192);
  EXPECT_EQ(crop.top, 108);
  // The scale applies to what is left after cropping: (1920 - 192) x 0.25 = 432.
  EXPECT_TRUE(SameRect(task->GetSourceRect(name), RECT{0, 0, 432, 243}));
  task->SetPosition(name, 10, 20);
  task->MoveBy(name, 5, -5);
  EXPECT_TRUE(SameRect(task->GetSourceRect(name), RECT{15, 15, 447, 258}));
  EXPECT_EQ(task->SetSizeByType(RecSrcWindow, 10, 10), nullptr);
  EXPECT_EQ(task->SetSizeByType(RecSrcMonitor, kMonitorWidth, kMonitorHeight), src);
  // The size scales the whole source, so the crop still shows: 1728 x 972 at scale 1.
  EXPECT_TRUE(SameRect(task->GetSourceRect(name), RECT{15, 15, 15 + 1728, 15 + 972}));

  // Absent names change nothing and answer neutrally.
  EXPECT_EQ(task->SetPosition("nothing", 1, 1), nullptr);
  EXPECT_FALSE(task->SetSourceTransform("nothing", SourceTransform{}));
  EXPECT_FLOAT_EQ(task->GetSourceRotation("nothing"), -1.0f);
  EXPECT_TRUE(SameRect(task->GetSourceRect("nothing"), RECT{0, 0, 0, 0}));
  EXPECT_FLOAT_EQ(task->GetSourceTransform("nothing").scaleX, 1.0f);
}

TEST_F(RecTask, OrderSelectionAndNameOrder) {
  CObsRecTask* task = NewTask();
  IRecSrc* a = task->AddSourceOfType(RecSrcMonitor);
  IRecSrc* b = task->AddSourceOfType(RecSrcMonitor);
  IRecSrc* c = task->AddSourceOfType(RecSrcMonitor);
  using List = std::vector<IRecSrc*>;
  EXPECT_EQ(task->GetSources(), (List{a, b, c}));
  EXPECT_EQ(task->SetOrder(a->GetName(), 2), a);  // to the top
  EXPECT_EQ(task->GetSources(), (List{b, c, a}));
  task->SetOrder(a->GetName(), 1);  // one step down
  EXPECT_EQ(task->GetSources(), (List{b, a, c}));
  task->SetOrder(c->GetName(), 3);  // to the bottom
  EXPECT_EQ(task->GetSources(), (List{c, b, a}));
  task->SetOrder(c->GetName(), 0);  // one step up
  EXPECT_EQ(task->GetSources(), (List{b, c, a}));
  EXPECT_EQ(task->SetOrder(c->GetName(), 4), c);
  EXPECT_EQ(task->GetSources(), (List{b, c, a}));

  EXPECT_EQ(task->GetSelectedSource(), nullptr);
  task->SetSelected(c->GetName(), true);
  task->SetSelected(b->GetName(), true);
  List byName = task->GetSourcesByType(RecSrcMonitor);
  ASSERT_EQ(byName.size(), 3u);
  for (size_t i = 1; i < byName.size(); ++i) EXPECT_LT(byName[i - 1]->GetName(), byName[i]->GetName());
  EXPECT_EQ(task->GetSelectedSource(), b->GetName() < c->GetName() ? b : c);
}

TEST_F(RecTask, CloneCopiesPlacementsAndOrderWithNewSources) {
  CObsRecTask* task = NewTask();
  IRecSrc* a = task->AddSourceOfType(RecSrcMonitor);
  IRecSrc* b = task->AddSourceOfType(RecSrcMonitor);
  task->SetSize(a->GetName(), 320, 180);
  task->SetPosition(a->GetName(), 7, 9);
  task->SetCrop(b->GetName(), 1, 2, 3, 4);
  task->SetRotation(b->GetName(), 90);
  task->SetOrder(a->GetName(), 2);

  std::unique_ptr<IRecTask> copy(task->Clone());
  const std::vector<IRecSrc*> mine = task->GetSources();
  const std::vector<IRecSrc*> theirs = copy->GetSources();
  ASSERT_EQ(theirs.size(), mine.size());
  for (size_t i = 0; i < mine.size(); ++i) {
    EXPECT_NE(theirs[i]->GetName(), mine[i]->GetName());
    EXPECT_EQ(theirs[i]->GetOwner(), copy.get());
    EXPECT_TRUE(SameRect(copy->GetSourceRect(theirs[i]->GetName()), task->GetSourceRect(mine[i]->GetName())));
    EXPECT_EQ(copy->GetSourceCrop(theirs[i]->GetName()).right, task->GetSourceCrop(mine[i]->GetName()).right);
    EXPECT_FLOAT_EQ(copy->GetSourceRotation(theirs[i]->GetName()), task->GetSourceRotation(mine[i]->GetName()));
  }
  EXPECT_NE(copy->GetName(), task->GetName());
}

TEST_F(RecTask, DetachedSourceMovesToAnotherTask) {
  CObsRecTask* first = NewTask();
  CObsRecTask* second = NewTask();
  IRecSrc* src = first->AddSourceOfType(RecSrcMonitor);
  const std::string name = src->GetName();
  EXPECT_EQ(first->DetachSource(name, false), src);
  EXPECT_EQ(src->GetOwner(), nullptr);
  EXPECT_EQ(first->GetSource(name), nullptr);
  EXPECT_EQ(second->AddSource(src), src);
  EXPECT_EQ(src->GetOwner(), second);
  EXPECT_EQ(first->DetachSource(name, true), nullptr);  // not there
  EXPECT_EQ(second->GetSource(name), src);
}

TEST_F(RecTask, RemovalByTypeAndClear) {
  CObsRecTask* task = NewTask();
  task->AddSourceOfType(RecSrcMonitor);
  task->AddSourceOfType(RecSrcMonitor);
  EXPECT_TRUE(task->RemoveSourcesByType(RecSrcWindow));
  EXPECT_EQ(task->GetSources().size(), 2u);
  EXPECT_TRUE(task->RemoveSourcesByType(RecSrcMonitor));
  EXPECT_TRUE(task->GetSources().empty());

  task->AddSourceOfType(RecSrcMonitor);
  task->SetOutputChannel(0);
  {
    ObsSourceRef shown(obs_get_output_source(0));
    EXPECT_EQ(shown.get(), obs_scene_get_source(task->GetScene()));
  }
  EXPECT_TRUE(task->Clear());
  ObsSourceRef shown(obs_get_output_source(0));
  EXPECT_EQ(shown.get(), nullptr);
  EXPECT_TRUE(task->GetSources().empty());
}

// One capture may feed two scenes; whichever task lets it go first must leave it to the other.
TEST_F(RecTask, SourceHeldByTwoTasksOutlivesTheFirst) {
  CObsRecTask* keeper = NewTask();
  auto leaving = std::make_unique<CObsRecTask>();
  IRecSrc* shared = leaving->AddSourceOfType(RecSrcMonitor);
  const std::string name = shared->GetName();
  ASSERT_EQ(keeper->AddSource(shared), shared);
  EXPECT_EQ(leaving->RemoveSource(name), true);
  EXPECT_EQ(shared->GetOwner(), keeper);
  EXPECT_EQ(shared->GetName(), name);  // still alive
  ASSERT_EQ(leaving->AddSource(shared), shared);
  leaving.reset();  // destroys what it alone holds
  EXPECT_EQ(keeper->GetSource(name), shared);
  EXPECT_EQ(shared->GetOwner(), keeper);
  EXPECT_EQ(keeper->GetSourceRect(name).right, kMonitorWidth);
  keeper->SetSize(name, 100, 100);
  EXPECT_EQ(keeper->GetSourceRect(name).right, 100);
}

}  // namespace
