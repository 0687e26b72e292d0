#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <vector>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/host/SHostWnd.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/controls/timer/STimerWnd.h"

namespace {

using SOUI::EventAnimateStart;
using SOUI::EventAnimateStop;
using SOUI::EventTwTiming;
using SOUI::STimerWnd;

// A display whose clock the test moves by hand.
class ClockedTimer : public STimerWnd {
 public:
  int64_t now = 100000;

 protected:
  int64_t NowMs() const override { return now; }
};

class TimerWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SOUI::RegisterTimerWnd(uikit_test::App());
    ASSERT_NE(host.Create(nullptr, 0, 0, 0, 0), nullptr);
  }
  // A display under the root, with the events it raises recorded.
  template <class T>
  T* Make(const std::vector<std::pair<std::wstring, std::wstring>>& attrs) {
    auto* w = new T;
    for (const auto& [name, value] : attrs) w->SetAttribute(name, value);
    host.GetRoot()->InsertChild(w);
    for (int id : {int(EventTwTiming::EventID), int(EventAnimateStart::EventID), int(EventAnimateStop::EventID)})
      w->subscribeEvent(id, [this](SOUI::EventArgs* e) {
        fired.push_back(e->GetEventID());
        if (auto* t = dynamic_cast<EventTwTiming*>(e)) timing.push_back(t->seconds);
        return true;
      });
    return w;
  }
  static void Tick(STimerWnd* w) { w->SSendMessage(WM_TIMER, SOUI::kTimerWndTick); }
  int Count(int id) const {
    int n = 0;
    for (int f : fired) n += f == id;
    return n;
  }

  SOUI::SHostWnd host{L"LAYOUT:timer_host"};
  std::vector<int> fired;
  std::vector<int> timing;
};

TEST(TimerWndFormat, FieldsHaveTwoDigitsAndHoursGrow) {
  struct Case {
    int seconds;
    bool space;
    const wchar_t* want;
  };
  const Case cases[] = {
      {3725, false, L"01:02:05"}, {3725, true, L"01 : 02 : 05"}, {0, false, L"00:00:00"},
      {-5, false, L"00:00:00"},   {360000, false, L"100:00:00"}, {59, true, L"00 : 00 : 59"},
  };
  for (const Case& c : cases) EXPECT_EQ(STimerWnd::FormatTime(c.seconds, c.space), c.want) << c.seconds;
}

TEST_F(TimerWndTest, LayoutMakesTheDisplayWithItsAttributes) {
  host.GetRoot()->CreateChildren(L"<timerWnd name=\"bar\" SPEED=\"0x7D0\" Space=\"FALSE\" autoStart=\"0\"/>");
  auto* tw = host.FindChildByName2<STimerWnd>(L"bar");
  ASSERT_NE(tw, nullptr);
  EXPECT_EQ(tw->TickPeriod(), 500u);
  tw->SetSeconds(3725);
  EXPECT_EQ(tw->GetWindowText(), L"01:02:05");
  tw->SSendMessage(WM_SHOWWINDOW, TRUE);
  EXPECT_FALSE(tw->IsRunning());  // "autoStart" 0
}

TEST_F(TimerWndTest, CountsRunningTimeOnlyAndReportsEachNewSecond) {
  auto* tw = Make<ClockedTimer>({{L"autoStart", L"0"}});
  EXPECT_EQ(tw->TickPeriod(), 250u);
  tw->Start();
  EXPECT_EQ(Count(EventAnimateStart::EventID), 1);
  tw->now += 1000;
  Tick(tw);  // exactly one second is not yet more than one
  EXPECT_EQ(tw->GetSeconds(), 0);
  tw->now += 1;
  Tick(tw);
  EXPECT_EQ(tw->GetSeconds(), 1);
  EXPECT_EQ(tw->GetWindowText(), L"00 : 00 : 01");

  tw->Pause();
  tw->now += 3600 * 1000;  // a long pause is not counted
  tw->Resume();
  tw->now += 500;
  Tick(tw);
  EXPECT_EQ(tw->GetSeconds(), 1);
  tw->now += 600;
  Tick(tw);
  EXPECT_EQ(tw->GetSeconds(), 2);

  tw->now += 3500;  // a late tick adds several seconds at once
  Tick(tw);
  EXPECT_EQ(tw->GetSeconds(), 5);
  EXPECT_EQ(timing, (std::vector<int>{1, 2, 5}));

  tw->Stop();
  EXPECT_EQ(Count(EventAnimateStop::EventID), 1);
  tw->now += 5000;
  Tick(tw);  // stopped: the last count stays
  EXPECT_EQ(tw->GetSeconds(), 5);
  EXPECT_EQ(tw->GetWindowText(), L"00 : 00 : 05");

  tw->Start();  // starting again counts from zero
  EXPECT_EQ(tw->GetSeconds(), 0);
}

TEST_F(TimerWndTest, CallsOutOfTurnChangeNothing) {
  auto* tw = Make<ClockedTimer>({{L"autoStart", L"0"}});
  tw->Pause();
  tw->Resume();
  tw->Stop();
  EXPECT_FALSE(tw->IsRunning());
  EXPECT_TRUE(fired.empty());

  tw->Start();
  tw->now += 1500;
  Tick(tw);
  tw->Start();  // already running: no reset, no second start event
  EXPECT_EQ(tw->GetSeconds(), 1);
  EXPECT_EQ(Count(EventAnimateStart::EventID), 1);

  tw->Pause();
  tw->now += 10000;
  tw->Pause();  // pausing again does not move the pause's start
  tw->Resume();
  tw->now += 1100;
  Tick(tw);
  EXPECT_EQ(tw->GetSeconds(), 2);
}

TEST_F(TimerWndTest, AutoStartHappensOnceAtTheFirstShowMessage) {
  auto* tw = Make<ClockedTimer>({});
  EXPECT_FALSE(tw->IsRunning());
  tw->SSendMessage(WM_SHOWWINDOW, FALSE);  // hidden counts as well
  EXPECT_TRUE(tw->IsRunning());
  EXPECT_EQ(tw->GetWindowText(), L"00 : 00 : 00");
  tw->Stop();
  tw->SSendMessage(WM_SHOWWINDOW, TRUE);
  EXPECT_FALSE(tw->IsRunning());
}

TEST_F(TimerWndTest, RealTimerCountsSecondsOnTheMonotonicClock) {
  auto* tw = Make<STimerWnd>({{L"autoStart", L"0"}, {L"speed", L"200"}});
  tw->Start();
  ASSERT_TRUE(uikit_test::PumpUntil([&] { return tw->GetSeconds() >= 1; }));
  EXPECT_GE(timing.front(), 1);
  tw->SSendMessage(WM_DESTROY);
  EXPECT_FALSE(tw->IsRunning());
  EXPECT_EQ(Count(EventAnimateStop::EventID), 1);
}

}  // namespace
