#include <QPainter>

#include "platform/kit/controls/anim/SAnimateImgWnd.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/scroll/SScrollView.h"
#include "platform/kit/skin/SSkinGif.h"
#include "platform/kit/skin/SSkinImgList.h"
#include "platform/kit/skin/SSkinPool.h"
#include "platform/kit/window/SWindowWidget.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;
using kit_test::ControlsTest;

namespace {

QImage Strip(const std::vector<Qt::GlobalColor>& colours) {
  QImage img(10 * static_cast<int>(colours.size()), 10, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  for (size_t i = 0; i < colours.size(); ++i) p.fillRect(static_cast<int>(i) * 10, 0, 10, 10, colours[i]);
  return img;
}

// The kit window whose widget is topmost at a point of the host's client area.
SWindow* WindowAt(SHostWnd& host, QPoint pt) {
  auto* widget = dynamic_cast<SWindowWidget*>(host.GetNativeWidget()->childAt(pt));
  return widget ? widget->Owner() : nullptr;
}

// Drags a thumb down by `dy` pixels with the mouse.
void DragDown(QWindow* window, SWindow* thumb, int dy) {
  CRect rc = thumb->GetWindowRect();
  QPoint grab(rc.left + 3, rc.top + 5);
  QTest::mouseMove(window, grab);
  QTest::mousePress(window, Qt::LeftButton, {}, grab);
  QTest::mouseMove(window, grab + QPoint(0, dy));
  QTest::mouseRelease(window, Qt::LeftButton, {}, grab + QPoint(0, dy));
}

// Frames with delays, as a decoded GIF gives them.
class TestAni : public SSkinAni {
 public:
  void Add(Qt::GlobalColor colour, int delay) {
    QImage img(10, 10, QImage::Format_ARGB32_Premultiplied);
    img.fill(colour);
    frames_.push_back({AdoptRef(new IBitmap(img)), delay});
  }
};

TEST_F(ControlsTest, ScrollViewMovesItsChildrenAndReportsTheOrigin) {
  Add(L"<scrollview name=\"sv\" pos=\"10,10,@200,@100\" layout=\"vbox\" viewSize=\"-2,-1\" scrollSpeed=\"30\" sbArrowSize=\"0\">"
      L"  <window name=\"a\" size=\"-2,80\" colorBkgnd=\"#FF0000\"/>"
      L"  <window name=\"b\" size=\"-2,80\" colorBkgnd=\"#00FF00\"/>"
      L"  <window name=\"c\" size=\"-2,80\" colorBkgnd=\"#0000FF\"/>"
      L"</scrollview>");
  auto* sv = Find<SScrollView>(L"sv");
  ASSERT_TRUE(sv);
  EXPECT_EQ(sv->GetViewSize(), CSize(200, 240));
  EXPECT_EQ(Render().pixel(100, 100), qRgb(0, 255, 0));

  std::vector<CPoint> origins;
  sv->subscribeEvent(EventScrollViewOriginChanged::EventID, [&](EventArgs* e) {
    origins.push_back(static_cast<EventScrollViewOriginChanged*>(e)->ptNewOrigin);
    return false;
  });
  QWheelEvent wheel(QPointF(100, 50), QPointF(100, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(sv->GetWidget(), &wheel);
  EXPECT_EQ(sv->GetViewOrigin(), CPoint(0, 30));
  EXPECT_EQ(Find<SWindow>(L"b")->GetWindowRect().top, 10 + 80 - 30);
  sv->SetViewOrigin(CPoint(0, 1000));  // kept inside the view
  EXPECT_EQ(sv->GetViewOrigin(), CPoint(0, 140));
  EXPECT_EQ(Render().pixel(100, 100), qRgb(0, 0, 255));
  ASSERT_EQ(origins.size(), 2u);
  EXPECT_EQ(host.Count(EventScrollViewOriginChanged::EventID, L"sv"), 2);

  // The thumb along the right edge, above the content, drags the view back to the top.
  sv->SetViewOrigin(CPoint(0, 0));
  SWindow* thumb = WindowAt(host, QPoint(207, 12));
  ASSERT_TRUE(thumb && thumb->IsClass(SScrollThumb::GetClassName()));
  ASSERT_TRUE(thumb->IsVisible());
  CRect rc = thumb->GetWindowRect();
  EXPECT_EQ(rc.right, 210);
  EXPECT_EQ(rc.top, 10);
  EXPECT_EQ(rc.Height(), 100 * 100 / 240);
  EXPECT_EQ(Render().pixel(rc.left + 2, rc.top + 5), qRgb(0xC0, 0xC0, 0xC0));
  DragDown(window, thumb, 100 - rc.Height());
  EXPECT_EQ(sv->GetViewOrigin(), CPoint(0, 140));
}

TEST_F(ControlsTest, ScrollViewContentCanBeClearedAndRebuiltUnderAWorkingThumb) {
  const std::wstring band = L"<window size=\"-2,80\" colorBkgnd=\"#0000FF\"/>";
  Add(L"<scrollview name=\"sv\" pos=\"10,10,@200,@100\" layout=\"vbox\" viewSize=\"-2,-1\">" + band + band +
      L"</scrollview>");
  auto* sv = Find<SScrollView>(L"sv");
  ASSERT_TRUE(sv);
  sv->SetViewOrigin(CPoint(0, 60));
  EXPECT_EQ(sv->GetChildrenCount(), 2);  // the content alone

  sv->DestroyAllChildren();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  host.UpdateLayout();
  EXPECT_EQ(sv->GetChildrenCount(), 0);
  EXPECT_EQ(sv->GetViewOrigin(), CPoint(0, 0));  // nothing left to scroll
  EXPECT_EQ(WindowAt(host, QPoint(207, 12)), sv);  // nor a thumb to show

  // Three bands: the thumb is back, sized for the new view, and drags to its end.
  sv->CreateChildren(L"<window size=\"-2,80\" colorBkgnd=\"#FF0000\"/>" + band + band);
  host.UpdateLayout();
  ASSERT_EQ(sv->GetChildrenCount(), 3);
  SWindow* thumb = WindowAt(host, QPoint(207, 12));
  ASSERT_TRUE(thumb && thumb->IsClass(SScrollThumb::GetClassName()));
  CRect rc = thumb->GetWindowRect();
  EXPECT_EQ(rc.Height(), 100 * 100 / 240);
  DragDown(window, thumb, 100 - rc.Height());
  EXPECT_EQ(sv->GetViewOrigin(), CPoint(0, 140));
  EXPECT_EQ(sv->GetChild(2)->GetWindowRect().bottom, 110);
  EXPECT_EQ(Render().pixel(100, 20), qRgb(0, 0, 255));
}

TEST_F(ControlsTest, AnimationsStepThroughTheirFrames) {
  auto strip = AdoptRef(new SSkinImgList);
  strip->SetImage(AdoptRef(new IBitmap(Strip({Qt::red, Qt::green, Qt::blue}))));
  strip->SetAttribute(L"states", L"3", TRUE);
  SSkinPoolMgr::Instance().GlobalPool()->AddSkin(L"test_ani_strip", CAutoRefPtr<ISkinObj>(strip.get()));
  auto gif = AdoptRef(new TestAni);
  gif->Add(Qt::yellow, 20);
  gif->Add(Qt::cyan, 20);
  SSkinPoolMgr::Instance().GlobalPool()->AddSkin(L"test_ani_gif", CAutoRefPtr<ISkinObj>(gif.get()));

  kit_test::App()->TplRegisterFactory<SGifPlayer>();  // the program registers it, not the stock registrar
  Add(L"<animateimg name=\"ani\" pos=\"10,10,@20,@20\" skin=\"test_ani_strip\" speed=\"10\" repeat=\"2\"/>"
      L"<gifplayer name=\"gif\" pos=\"40,10,@20,@20\" skin=\"test_ani_gif\"/>");
  auto* ani = Find<SAnimateImgWnd>(L"ani");
  auto* player = Find<SGifPlayer>(L"gif");
  ASSERT_TRUE(ani && player);
  EXPECT_EQ(host.Count(EventAnimateStart::EventID, L"ani"), 1);
  EXPECT_TRUE(player->IsPlaying());
  ASSERT_EVENTUALLY_WITHIN(!ani->IsPlaying(), 10000);
  EXPECT_EQ(host.Count(EventAnimateStop::EventID, L"ani"), 1);
  EXPECT_EQ(ani->GetCurFrame(), 0);
  EXPECT_EQ(Render().pixel(20, 20), qRgb(255, 0, 0));

  ASSERT_EVENTUALLY_WITHIN(player->GetCurFrame() == 1, 10000);
  ani->Start();
  ani->Stop();
  EXPECT_EQ(host.Count(EventAnimateStop::EventID, L"ani"), 2);
  player->SetVisible(FALSE);
  EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
