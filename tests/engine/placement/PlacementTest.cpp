// Placing overlays in the canvas's corners, rotated or not.
#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas/CObsVideoHelper.h"
#include "engine/placement/source_placement.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(RotatedRect, OwnRectangleFromTheRotatedBox) {
  struct Case {
    float angle;
    RECT box;
    RECT own;
  } cases[] = {
      // 320 x 240 at (100, 50).
      {90, {-140, 50, 100, 370}, {100, 50, 420, 290}},
      {180, {-220, -190, 100, 50}, {100, 50, 420, 290}},
      {270, {100, -270, 340, 50}, {100, 50, 420, 290}},
      {0, {100, 50, 420, 290}, {100, 50, 420, 290}},
      {300, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {-90, {1, 2, 3, 4}, {1, 2, 3, 4}},
  };
  for (const Case& k : cases) EXPECT_TRUE(SameRect(GetRotatedRect(k.angle, k.box), k.own)) << k.angle;
}

// A monitor source shown at 320 x 240 on a 1920 x 1080 canvas.
class Placement : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(CObsVideoHelper::GetInstance()->SetCanvasSize(1920, 1080), 1);
    task_ = std::make_unique<CObsRecTask>();
    src_ = task_->AddSourceOfType(RecSrcMonitor);
    task_->SetSize(src_->GetName(), 320, 240);
  }
  void TearDown() override {
    task_.reset();
    EngineOnTestDisplay::TearDown();
  }
  std::pair<float, float> Position() {
    const SourceTransform t = task_->GetSourceTransform(src_->GetName());
    return {t.x, t.y};
  }

  std::unique_ptr<CObsRecTask> task_;
  IRecSrc* src_ = nullptr;
};

TEST_F(Placement, CornersOfTheCanvasByRotation) {
  struct Case {
    float rotation;
    bool bottomRight;
    float x, y;
    RECT box;
  } cases[] = {
      {0, true, 1580, 820, {1580, 820, 1900, 1060}},
      {90, true, 1900, 740, {1660, 740, 1900, 1060}},
      {180, true, 1900, 1060, {1580, 820, 1900, 1060}},
      {270, true, 1660, 1060, {1660, 740, 1900, 1060}},
      {0, false, 0, 0, {0, 0, 320, 240}},
      {90, false, 240, 0, {0, 0, 240, 320}},
      {180, false, 320, 240, {0, 0, 320, 240}},
  };
  const std::string name = src_->GetName();
  for (const Case& k : cases) {
    task_->SetPosition(name, 333, 444);
    SourceTransform t = task_->GetSourceTransform(name);
    t.rotation = k.rotation;
    task_->SetSourceTransform(name, t);
    ASSERT_TRUE(k.bottomRight ? AlignSourceBottomRight(task_.get(), src_, 20, 20)
                              : AlignSourceTopLeft(task_.get(), src_));
    EXPECT_EQ(Position(), std::make_pair(k.x, k.y)) << k.rotation << (k.bottomRight ? " bottom-right" : " top-left");
    EXPECT_TRUE(SameRect(task_->GetSourceRect(name), k.box)) << k.rotation;
  }
}

TEST_F(Placement, SourcesOutsideTheTaskStayPut) {
  CObsRecTask other;
  IRecSrc* stranger = other.AddSourceOfType(RecSrcMonitor);
  other.SetPosition(stranger->GetName(), 5, 6);
  EXPECT_FALSE(AlignSourceBottomRight(task_.get(), stranger, 20, 20));
  EXPECT_FALSE(AlignSourceTopLeft(task_.get(), stranger));
  EXPECT_FALSE(AlignSourceTopLeft(nullptr, src_));
  EXPECT_FALSE(AlignSourceBottomRight(task_.get(), nullptr, 0, 0));
  EXPECT_FLOAT_EQ(other.GetSourceTransform(stranger->GetName()).x, 5);
  // The all-devices form touches video-capture device sources only.
  task_->SetPosition(src_->GetName(), 7, 8);
  EXPECT_TRUE(AlignSourceBottomRight(task_.get(), 20, 20));
  EXPECT_EQ(Position(), std::make_pair(7.0f, 8.0f));
}

}  // namespace
