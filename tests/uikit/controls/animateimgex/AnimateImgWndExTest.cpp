#include <vector>

#include "platform/kit/skin/SSkinImgList.h"
#include "platform/kit/skin/SSkinPool.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/uikit/scoped_def_unit.h"
#include "uikit/controls/animateimgex/SAnimateImgWndEx.h"

using namespace SOUI;

namespace {

// A skin of any state count and size that records where each frame was drawn.
class FrameLog : public ISkinObj {
 public:
  FrameLog(int states, CSize size) : states_(states), size_(size) {}
  void DrawByIndex(IRenderTarget*, const RECT& rc, int index, BYTE) override { drawn.push_back({CRect(rc), index}); }
  int GetStates() const override { return states_; }
  CSize GetSkinSize() const override { return size_; }

  struct Draw {
    CRect rc;
    int frame;
  };
  std::vector<Draw> drawn;

 private:
  int states_;
  CSize size_;
};

// An animation whose clock the test moves by hand; it counts the ticks that reach it.
class ClockedAnimation : public SAnimateImgWndEx {
 public:
  int64_t now = 50000;
  int ticks = 0;
  void Tick() { SSendMessage(WM_TIMER, kAnimateImgExTimer); }

 protected:
  int64_t NowMs() const override { return now; }
  void OnTimer(UINT_PTR id) override {
    ticks += id == kAnimateImgExTimer;
    SAnimateImgWndEx::OnTimer(id);
  }
};

class AnimateImgWndExTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterAnimateImgWndEx(kit_test::App());
  }
  FrameLog* AddSkin(const std::wstring& name, int states, CSize size = CSize(20, 20)) {
    auto skin = AdoptRef(new FrameLog(states, size));
    SSkinPoolMgr::Instance().GlobalPool()->AddSkin(name, CAutoRefPtr<ISkinObj>(skin.get()));
    return skin.get();
  }
  // An animation at (10, 10, 110, 60) under the root, not started.
  ClockedAnimation* Make(const std::vector<std::pair<std::wstring, std::wstring>>& attrs) {
    auto* a = new ClockedAnimation;
    a->SetAttribute(L"name", L"ani", TRUE);
    a->SetAttribute(L"autoStart", L"0", TRUE);
    a->SetAttribute(L"pos", L"10,10,110,60", TRUE);
    for (const auto& [name, value] : attrs) a->SetAttribute(name, value, TRUE);
    host.GetRoot()->InsertChild(a);
    host.UpdateLayout();
    return a;
  }
  int Starts() const { return host.Count(EventAnimateStart::EventID, L"ani"); }
  int Stops() const { return host.Count(EventAnimateStop::EventID, L"ani"); }
};

TEST(AnimateImgWndExFit, FillsTheClientWithTheSkinsProportionsCentred) {
  struct Case {
    CRect client;
    CSize skin;
    CRect want;
  };
  const Case cases[] = {
      {CRect(0, 0, 100, 50), CSize(20, 20), CRect(25, 0, 75, 50)},       // wide: centred across
      {CRect(10, 10, 60, 110), CSize(20, 20), CRect(10, 35, 60, 85)},    // tall: centred down
      {CRect(0, 0, 100, 100), CSize(40, 20), CRect(0, 25, 100, 75)},
      {CRect(0, 0, 31, 10), CSize(3, 1), CRect(0, 0, 30, 10)},           // width truncated, (31 - 30) / 2 = 0
      {CRect(0, 0, 10, 10), CSize(10, 10), CRect(0, 0, 10, 10)},
  };
  for (const Case& c : cases) EXPECT_EQ(SAnimateImgWndEx::FitRect(c.client, c.skin), c.want) << c.want.left;
}

TEST_F(AnimateImgWndExTest, LayoutMakesItUnderBothTags) {
  AddSkin(L"ani_frames", 3);
  Add(L"<animateImgEx name=\"animate_timing\" pos=\"0,0,@40,@40\" skin=\"ani_frames\" speed=\"0x50\" repeat=\"2\"/>");
  auto* a = Find<SAnimateImgWndEx>(L"animate_timing");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->IsClass(L"animateimg"));
  EXPECT_TRUE(a->IsClass(L"window"));
  EXPECT_EQ(a->GetObjectType(), Window);
  EXPECT_EQ(a->TickPeriod(), 40u);
  EXPECT_FALSE(a->IsPlaying());  // made while the host is shown: it waits for a show message
  a->SetVisible(FALSE);
  a->SetVisible(TRUE);
  EXPECT_TRUE(a->IsPlaying());  // "autoStart" is on by default
}

TEST_F(AnimateImgWndExTest, RepeatEndsAfterTheFramesOfEveryCycleWithoutPausedTime) {
  AddSkin(L"ani_frames", 4);
  ClockedAnimation* a = Make({{L"skin", L"ani_frames"}, {L"speed", L"40"}, {L"repeat", L"1"}});
  a->Start();
  EXPECT_EQ(Starts(), 1);
  a->now += 50;
  a->Pause();
  a->now += 10000;  // not counted
  a->Resume();
  a->now += 4 * 40 - 50 - 1;
  a->Tick();
  EXPECT_EQ(a->GetCurFrame(), 3);
  EXPECT_TRUE(a->IsPlaying());
  a->now += 1;
  a->Tick();
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(a->GetCurFrame(), 0);  // the first frame of the cycle that was not played
  a->now += 1000;
  a->Tick();
  EXPECT_EQ(Stops(), 1);
}

TEST_F(AnimateImgWndExTest, LateTicksShowTheFrameTheTimeGives) {
  AddSkin(L"ani_frames", 5);
  ClockedAnimation* a = Make({{L"skin", L"ani_frames"}, {L"speed", L"40"}});
  a->Start();
  struct Step {
    int advance, frame;
  };
  const Step steps[] = {{39, 0}, {1, 1}, {90, 3}, {100, 0}, {4000, 0}, {39, 1}};
  for (const Step& s : steps) {
    a->now += s.advance;
    a->Tick();
    EXPECT_EQ(a->GetCurFrame(), s.frame) << "after " << s.advance;
  }
  EXPECT_TRUE(a->IsPlaying());  // "repeat" -1: for ever
}

TEST_F(AnimateImgWndExTest, CallsOutOfTurnKeepTheTimeline) {
  AddSkin(L"ani_frames", 100);
  ClockedAnimation* a = Make({{L"skin", L"ani_frames"}, {L"speed", L"10"}});
  a->Pause();
  a->Resume();
  a->Stop();
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(Starts() + Stops(), 0);

  a->Start();
  a->now += 100;
  a->Resume();  // nothing held: no time taken out
  a->Tick();
  EXPECT_EQ(a->GetCurFrame(), 10);

  a->Pause();
  a->now += 200;
  a->Pause();  // the second pause keeps the first one's start
  a->Resume();
  a->now += 50;
  a->Tick();
  EXPECT_EQ(a->GetCurFrame(), 15);

  a->Pause();
  a->now += 70;
  a->Start();  // starting over while paused plays again from the first frame
  EXPECT_FALSE(a->IsPaused());
  EXPECT_EQ(Starts(), 1);
  a->now += 30;
  a->Tick();
  EXPECT_EQ(a->GetCurFrame(), 3);
}

TEST_F(AnimateImgWndExTest, HidingStopsAndShowingStartsOverWithAutoStart) {
  AddSkin(L"ani_frames", 4);
  ClockedAnimation* a = Make({{L"skin", L"ani_frames"}, {L"speed", L"40"}, {L"autoStart", L"1"}});
  a->SetVisible(FALSE);
  EXPECT_EQ(Stops(), 0);  // was not playing
  a->SetVisible(TRUE);
  ASSERT_TRUE(a->IsPlaying());
  a->now += 90;
  a->Tick();
  EXPECT_EQ(a->GetCurFrame(), 2);
  a->SetVisible(FALSE);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(Stops(), 1);
  a->now += 500;
  a->SetVisible(TRUE);
  a->Tick();
  EXPECT_EQ(a->GetCurFrame(), 0);
  EXPECT_EQ(Starts(), 2);

  a->SetAttribute(L"autoStart", L"0");
  a->SetVisible(FALSE);
  a->SetVisible(TRUE);
  EXPECT_FALSE(a->IsPlaying());
  a->Start();
  a->SSendMessage(WM_DESTROY);
  EXPECT_EQ(Stops(), 3);
}

TEST_F(AnimateImgWndExTest, NoFramesStopTheTimerAtTheFirstTickAndDrawNothing) {
  AddSkin(L"ani_none", 0);
  for (const wchar_t* skin : {L"", L"ani_none"}) {
    ClockedAnimation* a = Make({{L"skin", skin}, {L"speed", L"2"}});
    a->Start();
    ASSERT_EVENTUALLY(a->ticks >= 1);
    QTest::qWait(100);  // a live 1 ms timer would tick on and on
    EXPECT_EQ(a->ticks, 1) << skin;
    EXPECT_TRUE(a->IsPlaying());
    Render();
    host.GetRoot()->DestroyChild(a);
  }
}

TEST_F(AnimateImgWndExTest, DrawsTheCurrentFrameFittedAndNothingForAnEmptySkin) {
  FrameLog* frames = AddSkin(L"ani_frames", 3, CSize(30, 10));
  FrameLog* empty = AddSkin(L"ani_empty", 3, CSize(0, 10));
  ClockedAnimation* a = Make({{L"skin", L"ani_frames"}, {L"speed", L"40"}});
  a->Start();
  a->now += 85;
  a->Tick();
  Render();
  ASSERT_FALSE(frames->drawn.empty());
  EXPECT_EQ(frames->drawn.back().frame, 2);
  EXPECT_EQ(frames->drawn.back().rc, CRect(10, 18, 110, 51));  // 100 × 33 in 100 × 50

  a->SetAttribute(L"skin", L"ani_empty");
  a->now += 40;
  a->Tick();
  Render();
  EXPECT_TRUE(empty->drawn.empty());
}

TEST_F(AnimateImgWndExTest, ZeroSpeedStillTicksAtLeastEveryMillisecond) {
  AddSkin(L"ani_frames", 3);
  ClockedAnimation* a = Make({{L"skin", L"ani_frames"}, {L"speed", L"0"}});
  EXPECT_GE(a->TickPeriod(), 1u);
  a->Start();
  a->now += 2;
  a->Tick();
  EXPECT_GE(a->GetCurFrame(), 0);
  EXPECT_LT(a->GetCurFrame(), 3);
}

TEST_F(AnimateImgWndExTest, DesiredSizeIsTheUnscaledSkinInLayoutUnits) {
  QImage strip(60, 20, QImage::Format_ARGB32_Premultiplied);
  strip.fill(Qt::red);
  auto skin = AdoptRef(new SSkinImgList);
  skin->SetImage(AdoptRef(new IBitmap(strip)));
  skin->SetAttribute(L"states", L"2", TRUE);
  SSkinPoolMgr::Instance().GlobalPool()->AddSkin(L"ani_strip", CAutoRefPtr<ISkinObj>(skin.get()));
  ClockedAnimation* a = Make({{L"skin", L"ani_strip"}});
  EXPECT_EQ(a->GetDesiredSize(-1, -1), CSize(30, 20));
  host.SetScale(200);
  {
    uikit_test::ScopedDefUnit dp(SLayoutSize::dp);
    EXPECT_EQ(a->GetDesiredSize(-1, -1), CSize(60, 40));  // not the scaled skin scaled again
  }
  EXPECT_EQ(a->GetDesiredSize(-1, -1), CSize(30, 20));  // px
  EXPECT_EQ(Make({})->GetDesiredSize(-1, -1), CSize(0, 0));
}

TEST_F(AnimateImgWndExTest, RealClockPlaysTheCyclesAndStopsOnce) {
  AddSkin(L"ani_frames", 3);
  Add(L"<animateimgex name=\"ani\" pos=\"0,0,@20,@20\" skin=\"ani_frames\" speed=\"20\" repeat=\"2\" autoStart=\"0\"/>");
  auto* a = Find<SAnimateImgWndEx>(L"ani");
  ASSERT_TRUE(a);
  a->Start();
  ASSERT_EVENTUALLY_WITHIN(!a->IsPlaying(), 10000);
  QTest::qWait(50);
  EXPECT_EQ(Stops(), 1);
  EXPECT_EQ(Starts(), 1);
}

}  // namespace
