// The shared watermark list given to every mode of the recording part, by hand and by the
// controller's start.
#include <gtest/gtest.h>

#include "app/modeset/apply_wtmrk_list.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/IModeBuilder.h"
#include "tests/app/controller/controller_main_fixture.h"
#include "tests/support/wtmrk_list_fixture.h"

namespace {

// How many modes have a scene; each is expected to hold `count` watermarks in it.
int ModesHolding(const CMgrMode& modes, size_t count) {
  int holding = 0;
  modes.ForEach([&](const std::wstring& key, ModeBuilderPtr builder) {
    if (!builder || !builder->GetRecTask()) return true;
    ++holding;
    EXPECT_EQ(builder->GetWtmrkItems().size(), count) << WideToUtf8Str(key);
    for (const auto& [name, source] : builder->GetWtmrkItems()) {
      EXPECT_EQ(builder->GetRecTask()->GetSource(name), source);
    }
    return true;
  });
  return holding;
}

class WatermarkList : public ControllerMain {};

TEST_F(WatermarkList, EveryModeHoldsTheListAndFollowsAnEdit) {
  NewRecord();
  WtmrkListFixture marks(home_.Root());
  ASSERT_TRUE(marks.ready);
  EXPECT_EQ(ApplyWtmrkListToModes(marks.list, record_->modes), 0);
  // Every mode has a builder.
  EXPECT_EQ(ModesHolding(record_->modes, 3), 7);

  // The user deleted one watermark in the editor.
  marks.list->GetWtmrkOrder().pop_back();
  EXPECT_EQ(ApplyWtmrkListToModes(marks.list, record_->modes), 0);
  EXPECT_EQ(ModesHolding(record_->modes, 2), 7);
}

TEST_F(WatermarkList, TheControllersStartGivesTheListToEveryMode) {
  WtmrkListFixture marks(home_.Root());
  ASSERT_TRUE(marks.ready);
  views_.wtmrkList = marks.list;
  CBllMain* controller = NewController();
  views_.wtmrkList.reset();
  EXPECT_EQ(controller->wtmrkList, marks.list);
  EXPECT_EQ(ModesHolding(controller->record.modes, 3), 7);
}

TEST_F(WatermarkList, AnEditReachesEveryModeHoweverTheEditorWasClosed) {
  WtmrkListFixture marks(home_.Root());
  ASSERT_TRUE(marks.ready);
  views_.wtmrkList = marks.list;
  CBllMain* controller = NewController();
  views_.wtmrkList.reset();
  // Each time the user deletes one watermark in the editor, then confirms it (1) or closes it (100).
  views_.duringDialog = [&] { marks.list->GetWtmrkOrder().pop_back(); };
  size_t left = 3;
  for (const int answer : {1, 100}) {
    SCOPED_TRACE(answer);
    views_.dialogAnswer = answer;
    views_.Clear();
    controller->EditWatermarks();
    --left;
    EXPECT_EQ(views_.Count("RunWtmrkEditor"), 1);
    EXPECT_EQ(ModesHolding(controller->record.modes, left), 7);
    // Only a confirmed editor refreshes the main view.
    EXPECT_EQ(views_.Count("SelectMode"), answer == 100 ? 0 : 1);
  }
}

}  // namespace
