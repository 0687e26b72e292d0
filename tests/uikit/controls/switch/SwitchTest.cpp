#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/skin/SSkinPool.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "uikit/controls/switch/SCtrlSwitch.h"

using namespace SOUI;

namespace {

constexpr QRgb kOffRail = qRgb(200, 200, 200);
constexpr QRgb kOnRail = qRgb(0, 160, 0);
constexpr QRgb kThumb = qRgb(0, 0, 255);
constexpr QRgb kBackground = qRgb(255, 255, 255);

// A skin of one colour with a size of its own, as the switch's image skins have.
class SizedSkin : public ISkinObj {
 public:
  SizedSkin(QRgb color, CSize size) : color_(color), size_(size) {}
  void DrawByIndex(IRenderTarget* rt, const RECT& rc, int, BYTE) override {
    rt->FillSolidRect(rc, RGBA(qRed(color_), qGreen(color_), qBlue(color_), 0xFF));
  }
  CSize GetSkinSize() const override { return size_; }

 private:
  QRgb color_;
  CSize size_;
};

class SwitchTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterSwitch(kit_test::App());
    AddSkin(L"test_rail_off", kOffRail, CSize(40, 20));
    AddSkin(L"test_rail_on", kOnRail, CSize(40, 20));
    AddSkin(L"test_thumb", kThumb, CSize(16, 16));
  }
  void TearDown() override {
    for (const wchar_t* name : {L"test_rail_off", L"test_rail_on", L"test_thumb", L"test_tall_thumb"})
      SSkinPoolMgr::Instance().GlobalPool()->RemoveSkin(name);
  }
  static void AddSkin(const std::wstring& name, QRgb color, CSize size) {
    CAutoRefPtr<ISkinObj> skin;
    skin.Attach(new SizedSkin(color, size));
    SSkinPoolMgr::Instance().GlobalPool()->AddSkin(name, skin);
  }
  SCtrlSwitch* MakeSwitch(const std::wstring& attrs) {
    Add(L"<switch name=\"slider_subsection\" pos=\"10,10,@40,@20\" bkgndSkin=\"test_rail_off\" "
        L"posSkin=\"test_rail_on\" thumbSkin=\"test_thumb\" " + attrs + L"/>");
    return Find<SCtrlSwitch>(L"slider_subsection");
  }
  int SliderEvents() const { return host.Count(EventSliderPos::EventID, L"slider_subsection"); }
};

TEST_F(SwitchTest, DrawsTheRailOfItsStateAndTheThumbAtTheMatchingEnd) {
  struct Case {
    const wchar_t* value;
    QRgb rail;      // at the middle top of the switch
    int thumbLeft;  // in the window, on the bottom row
    int thumbRight;
  };
  // 10..50 wide, 10..30 high; padding 2 leaves 12..48 and the bottom at 28.
  const Case cases[] = {
      {L"0", kOffRail, 12, 28},
      {L"1", kOnRail, 32, 48},
      {L"5", kBackground, 12, 48},  // neither rail, a thumb across the padded width
  };
  for (const Case& c : cases) {
    SCtrlSwitch* sw = MakeSwitch(std::wstring(L"padding=\"2\" value=\"") + c.value + L"\"");
    ASSERT_NE(sw, nullptr);
    const QImage img = Render();
    EXPECT_EQ(img.pixel(30, 10), c.rail) << c.value;
    EXPECT_EQ(img.pixel(c.thumbLeft, 27), kThumb) << c.value;
    EXPECT_EQ(img.pixel(c.thumbRight - 1, 27), kThumb) << c.value;
    EXPECT_EQ(img.pixel(c.thumbLeft, 11), c.rail) << c.value;  // the thumb is 16 high from the bottom
    EXPECT_NE(img.pixel(c.thumbLeft, 28), kThumb) << c.value;
    host.GetRoot()->DestroyChild(sw);
  }
}

TEST_F(SwitchTest, ThumbKeepsToThePaddingAsWrittenAtAnyScale) {
  // 2 dp would be 4 px at 200 %; the thumb still keeps 2 px away from the edges.
  SCtrlSwitch* sw = MakeSwitch(L"padding=\"2dp\" value=\"1\"");
  ASSERT_NE(sw, nullptr);
  host.SetScale(200);
  host.UpdateLayout();
  const CRect client = sw->GetClientRect();
  const CRect thumb = sw->GetThumbRect();
  EXPECT_EQ(thumb.right, client.right - 2);
  EXPECT_EQ(thumb.bottom, client.bottom - 2);
  EXPECT_EQ(thumb.Width(), 16);
}

TEST_F(SwitchTest, ReleaseTogglesAndReportsTheNewState) {
  SCtrlSwitch* sw = MakeSwitch(L"value=\"5\"");
  ASSERT_NE(sw, nullptr);
  std::vector<int> positions;
  sw->subscribeEvent(EventSliderPos::EventID, [&](EventArgs* e) {
    positions.push_back(static_cast<EventSliderPos*>(e)->nPos);
    return false;
  });
  for (int i = 0; i < 3; ++i) Click(Centre(sw));
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(sw->GetValue(), 0);
  EXPECT_EQ(SliderEvents(), 3);
}

TEST_F(SwitchTest, PressOnTheSwitchAndReleaseElsewhereTogglesOnce) {
  SCtrlSwitch* sw = MakeSwitch(L"");
  ASSERT_NE(sw, nullptr);
  QTest::mousePress(window, Qt::LeftButton, {}, Centre(sw));
  QTest::mouseMove(window, QPoint(200, 200));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_EQ(sw->GetValue(), 1);
  EXPECT_EQ(SliderEvents(), 1);
  // A release that follows no press on the switch leaves it alone.
  Click(QPoint(200, 200));
  EXPECT_EQ(sw->GetValue(), 1);
  EXPECT_EQ(SliderEvents(), 1);
}

TEST_F(SwitchTest, DesiredSizeJoinsRailAndThumb) {
  AddSkin(L"test_tall_thumb", kThumb, CSize(48, 24));
  struct Case {
    const wchar_t* vertical;
    CSize want;
  };
  const Case cases[] = {{L"0", CSize(40, 24)}, {L"1", CSize(48, 20)}};
  for (const Case& c : cases) {
    SCtrlSwitch* sw = MakeSwitch(std::wstring(L"thumbSkin=\"test_tall_thumb\" vertical=\"") + c.vertical + L"\"");
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->GetDesiredSize(-1, -1), c.want) << c.vertical;
    host.GetRoot()->DestroyChild(sw);
  }
}

}  // namespace
