#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/uikit/adapter/adapter_fixture.h"

using adapter_test::CountingObserver;
using adapter_test::RowsAdapter;
using SOUI::AdoptRef;

namespace {

enum class Gesture { AnchorSelect, Extend, Toggle, Range, Clear, Only, MarqueeEnd, Drop };

struct Step {
  Gesture gesture;
  int row;
};

struct GestureCase {
  std::string name;
  std::vector<Step> steps;
  std::vector<int> selection;
  int anchor;
  int invalidations;
  std::vector<int> drops = {};
  bool acceptDrop = true;
};

std::ostream& operator<<(std::ostream& os, const GestureCase& c) { return os << c.name; }

void Perform(SOUI::IMcAdapterEx* adapter, const Step& step) {
  switch (step.gesture) {
    case Gesture::AnchorSelect: adapter->SetAnchorAndSelect(step.row); break;
    case Gesture::Extend: adapter->ExtendTo(step.row); break;
    case Gesture::Toggle: adapter->ToggleSelect(step.row); break;
    case Gesture::Range: adapter->SelectRange(step.row); break;
    case Gesture::Clear: adapter->ClearSelection(); break;
    case Gesture::Only: adapter->SelectOnly(step.row); break;
    case Gesture::MarqueeEnd: adapter->OnMarqueeEnd(); break;
    case Gesture::Drop: adapter->DropSelectionAt(step.row); break;
  }
}

constexpr Gesture kAnchor = Gesture::AnchorSelect;
constexpr Gesture kExtend = Gesture::Extend;
constexpr Gesture kToggle = Gesture::Toggle;
constexpr Gesture kRange = Gesture::Range;
constexpr Gesture kOnly = Gesture::Only;
constexpr Gesture kDrop = Gesture::Drop;

// Every case runs on a list of ten rows.
const GestureCase kCases[] = {
    {"BandFromRowUpward", {{kAnchor, 5}, {kExtend, 2}}, {5, 4, 3, 2}, 5, 2},
    {"BandFromRowDownward", {{kAnchor, 2}, {kExtend, 4}}, {2, 3, 4}, 2, 2},
    {"BandBackOnItsRow", {{kAnchor, 5}, {kExtend, 2}, {kExtend, 5}}, {5}, 5, 3},
    {"BandOverNoRow", {{kAnchor, 5}, {kExtend, -1}}, {5}, 5, 1},
    {"BandWithoutSelection", {{kExtend, 3}}, {}, -1, 0},
    {"BandFromBelowOverLastRow", {{kAnchor, -1}, {kExtend, 9}}, {9}, -1, 2},
    {"BandFromBelowPastLastRow", {{kAnchor, -1}, {kExtend, 12}}, {12}, -1, 2},
    {"BandFromBelowUpward", {{kAnchor, -1}, {kExtend, 3}}, {9, 8, 7, 6, 5, 4, 3}, -1, 2},
    {"BandFromBelowBackDown", {{kAnchor, -1}, {kExtend, 3}, {kExtend, 6}}, {9, 8, 7, 6}, -1, 3},
    {"ClickBelowTheRows", {{kAnchor, -1}}, {-1}, -1, 1},
    {"ShiftClickWithoutSelection", {{kRange, 4}}, {}, -1, 0},
    {"ShiftClickDownward", {{kAnchor, 2}, {kRange, 5}}, {2, 3, 4, 5}, 2, 2},
    {"ShiftClickAgainStartsAtTail", {{kAnchor, 2}, {kRange, 5}, {kRange, 0}}, {5, 4, 3, 2, 1, 0}, 2, 3},
    {"ShiftClickOnTail", {{kAnchor, 2}, {kRange, 2}}, {2}, 2, 2},
    {"CtrlClickAdds", {{kAnchor, 2}, {kToggle, 6}}, {2, 6}, 2, 1},
    {"CtrlClickRemoves", {{kAnchor, 2}, {kToggle, 6}, {kToggle, 2}}, {6}, 2, 1},
    {"CtrlClickAgainAppendsAtTail",
     {{kAnchor, 2}, {kToggle, 6}, {kToggle, 2}, {kToggle, 2}, {kRange, 4}},
     {2, 3, 4},
     2,
     2},
    {"ClearKeepsAnchorSilently", {{kAnchor, 3}, {Gesture::Clear, 0}}, {}, 3, 1},
    {"BandAfterClearStartsAtKeptAnchor",
     {{kAnchor, 3}, {Gesture::Clear, 0}, {kToggle, 7}, {kExtend, 5}},
     {3, 4, 5},
     3,
     2},
    {"CurrentRowByCodeKeepsAnchor", {{kAnchor, 3}, {kOnly, 7}}, {7}, 3, 2},
    {"CurrentRowByCodeThenBand", {{kAnchor, 3}, {kOnly, 7}, {kExtend, 5}}, {3, 4, 5}, 3, 3},
    {"NoCurrentRow", {{kOnly, -1}}, {-1}, -1, 1},
    {"MarqueeEndKeepsBand", {{kAnchor, 3}, {kExtend, 5}, {Gesture::MarqueeEnd, 0}}, {3, 4, 5}, 3, 2},
    {"DropOnSelectedRow", {{kAnchor, 3}, {kExtend, 5}, {kDrop, 4}}, {3, 4, 5}, 3, 2},
    {"DropNowhere", {{kAnchor, 3}, {kDrop, -1}}, {3}, 3, 1},
    {"DropBeforeOtherRow", {{kAnchor, 3}, {kExtend, 5}, {kDrop, 8}}, {3, 4, 5}, 3, 3, {8}},
    {"DropRefusedByRows", {{kAnchor, 3}, {kDrop, 8}}, {3}, 3, 1, {8}, false},
};

class SelectionGestures : public testing::TestWithParam<GestureCase> {};

TEST_P(SelectionGestures, LeaveSelectionAnchorAndRepaints) {
  const GestureCase& c = GetParam();
  auto adapter = AdoptRef(new RowsAdapter(10));
  auto observer = AdoptRef(new CountingObserver);
  adapter->registerDataSetObserver(observer);
  adapter->acceptDrop = c.acceptDrop;

  for (const Step& step : c.steps) Perform(adapter.get(), step);

  EXPECT_EQ(adapter->GetSelection(), c.selection);
  EXPECT_EQ(adapter->GetAnchor(), c.anchor);
  EXPECT_EQ(observer->invalidated, c.invalidations);
  EXPECT_EQ(observer->changed, 0);
  EXPECT_EQ(adapter->drops, c.drops);
  for (int row = -1; row <= 12; ++row) {
    bool listed = std::find(c.selection.begin(), c.selection.end(), row) != c.selection.end();
    EXPECT_EQ(adapter->IsSelected(row), listed) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(OnTenRows, SelectionGestures, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

}  // namespace
