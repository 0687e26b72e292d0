#include <gtest/gtest.h>

#include "engine/enum/monitor_enum.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/CObsRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

namespace {

// A monitor source whose libobs monitor list reads as the test says.
std::map<std::string, int> g_listed;

class ListedMonitorSource : public CObsRecSrcMonitor {
 public:
  std::map<std::string, int> GetMonitorList() override { return g_listed; }
};

class MonitorListParsing : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    CObsRecSrcFatory* factory = CObsEngine::GetInstance()->sourceFactory;
    factory->Unregister(RecSrcMonitor);
    factory->Register(RecSrcMonitor, [] { return new ListedMonitorSource(); });
  }
};

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

TEST_F(MonitorListParsing, NegativePositionsAndFirstIndexWins) {
  g_listed = {{"Display 1: 1920x1080 @ -1920,0", 0},
              {"Display 2: 1920 x 1080 @ 0, 0", 1},
              {"Display 3: 800x600 @ 5,5", 1}};
  const std::map<int, RECT> rects = ParseObsMonitorList(nullptr);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_TRUE(SameRect(rects.at(0), RECT{-1920, 0, 0, 1080}));
  EXPECT_TRUE(SameRect(rects.at(1), RECT{0, 0, 1920, 1080}));
}

TEST_F(MonitorListParsing, OneUnreadableEntryEmptiesTheWholeResult) {
  for (const char* bad : {"Display 9 1920x1080 @ 0,0", "Display 9: 1920x1080 0,0", "Display 9: 1920-1080 @ 0,0",
                          "Display 9: 1920x1080 @ 0;0", "   "}) {
    g_listed = {{"Display 1: 1920x1080 @ 0,0", 0}, {bad, 1}};
    EXPECT_TRUE(ParseObsMonitorList(nullptr).empty()) << bad;
  }
}

TEST_F(MonitorListParsing, MonitorsWithoutAMatchingAdapterOutputAreLeftOut) {
  // The adapter's outputs are the test display's: DISPLAY1 at 0,0 and DISPLAY2 at 1920,0.
  g_listed = {{"Display 1: 1920x1080 @ -1920,0", 0}, {"Display 2: 1920x1080 @ 0,0", 1}};
  const std::map<std::wstring, int> named = GetMonitorList(false, 0, nullptr);
  EXPECT_EQ(named, (std::map<std::wstring, int>{{L"显示器1", 1}}));
  // Counted names need no matching output.
  const std::map<std::wstring, int> counted = GetMonitorList(true, 0, nullptr);
  EXPECT_EQ(counted, (std::map<std::wstring, int>{{L"显示器1", 0}, {L"显示器2", 1}}));
}

TEST_F(MonitorListParsing, MonitorSizeComesFromTheSelectedEntry) {
  g_listed = {{"Display 1: 1280x1024 @ 0,0", 0}, {"Display 2: 2560x1440 @ 1280,0", 1}};
  ListedMonitorSource src;
  src.UpdateMonitorSize();
  EXPECT_EQ(src.GetSize(), std::make_pair(1920, 1080));  // the scale size set at creation wins
  src.SetMonitor(1);
  EXPECT_EQ(src.GetSize(), std::make_pair(2560, 1440));
  src.SetMonitor(4);  // not listed: keeps the size
  EXPECT_EQ(src.GetSize(), std::make_pair(2560, 1440));
}

}  // namespace
