// The shared watermark list given to every mode of the recording part.
#include <gtest/gtest.h>

#include "app/modeset/apply_wtmrk_list.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/IModeBuilder.h"
#include "tests/app/controller/controller_fixture.h"
#include "tests/support/wtmrk_list_fixture.h"

namespace {

class WatermarkList : public ControllerOnEngine {
 protected:
  // How many modes have a scene, each expected to hold `count` watermarks in it.
  int ModesHolding(size_t count) {
    int modes = 0;
    record_->modes.ForEach([&](const std::wstring& key, ModeBuilderPtr builder) {
      if (!builder || !builder->GetRecTask()) return true;
      ++modes;
      EXPECT_EQ(builder->GetWtmrkItems().size(), count) << key.size();
      for (const auto& [name, source] : builder->GetWtmrkItems()) {
        EXPECT_EQ(builder->GetRecTask()->GetSource(name), source);
      }
      return true;
    });
    return modes;
  }
};

TEST_F(WatermarkList, EveryModeHoldsTheListAndFollowsAnEdit) {
  NewRecord();
  WtmrkListFixture marks(home_.Root());
  ASSERT_TRUE(marks.ready);
  EXPECT_EQ(ApplyWtmrkListToModes(marks.list, record_->modes), 0);
  // Full screen, custom area, multi-screen and sound only.
  EXPECT_EQ(ModesHolding(3), 4);

  // The user deleted one watermark in the editor.
  marks.list->GetWtmrkOrder().pop_back();
  EXPECT_EQ(ApplyWtmrkListToModes(marks.list, record_->modes), 0);
  EXPECT_EQ(ModesHolding(2), 4);
}

}  // namespace
