#include <vector>

#include "tests/platform/kit/controls/controls_fixture.h"
#include "uikit/controls/obssource/SCtrlObssource.h"

using namespace SOUI;

namespace {

constexpr QRgb kFrame = qRgb(0, 128, 255);
constexpr QRgb kBackground = qRgb(255, 255, 255);

// A camera picture of one colour that remembers where it was asked to draw.
class FakeFrameSource : public IFrameSource {
 public:
  void DrawFrame(IRenderTarget* rt, const RECT& rc) override {
    targets.push_back(rc);
    rt->FillSolidRect(rc, RGBA(qRed(kFrame), qGreen(kFrame), qBlue(kFrame), 0xFF));
  }
  std::vector<CRect> targets;
};

// Counts the refresh ticks that reach the control.
class TickCountingObssource : public SCtrlObssource {
 public:
  int ticks = 0;

 protected:
  void OnTimer(UINT_PTR id) override {
    ticks += id == kObsSourceRefreshTimer;
    SCtrlObssource::OnTimer(id);
  }
};

class ObssourceTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterObssource(kit_test::App());
    Add(L"<obsSource name=\"camera\" pos=\"10,10,@100,@80\" margin=\"2\" colorBkgnd=\"#FF0000\"/>");
    camera = Find<SCtrlObssource>(L"camera");
    ASSERT_NE(camera, nullptr);
  }
  void TearDown() override {
    if (camera) camera->SetDuplicator(nullptr);
  }

  SCtrlObssource* camera = nullptr;
  FakeFrameSource source;
};

TEST_F(ObssourceTest, WithoutASourceDrawsNothingOfItsOwn) {
  EXPECT_EQ(Render().pixel(60, 50), kBackground);
}

TEST_F(ObssourceTest, SourceDrawsItsFrameOverTheClientArea) {
  camera->SetDuplicator(&source);
  const QImage img = Render();
  ASSERT_FALSE(source.targets.empty());
  EXPECT_EQ(source.targets.back(), CRect(12, 12, 108, 88));
  EXPECT_EQ(img.pixel(12, 12), kFrame);
  EXPECT_EQ(img.pixel(11, 11), kBackground);
}

TEST_F(ObssourceTest, RefreshesOnItsOwnOnlyWhileASourceIsSet) {
  auto* counted = new TickCountingObssource;
  counted->SetAttribute(L"pos", L"150,10,@50,@50");
  host.GetRoot()->InsertChild(counted);
  host.UpdateLayout();
  counted->SetDuplicator(&source);
  ASSERT_EVENTUALLY(counted->ticks >= 3 && source.targets.size() >= 3);
  counted->SetDuplicator(nullptr);
  const int ticks = counted->ticks;
  QTest::qWait(100);
  EXPECT_EQ(counted->ticks, ticks);
}

TEST_F(ObssourceTest, TimersOfEveryIdStopAtTheControl) {
  for (WPARAM id : {WPARAM(kObsSourceRefreshTimer), WPARAM(7)}) {
    BOOL handled = FALSE;
    camera->SSendMessage(WM_TIMER, id, 0, &handled);
    EXPECT_TRUE(handled) << id;
  }
}

}  // namespace
