#include <QTest>

#include "tests/platform/kit/controls/controls_fixture.h"
#include "uikit/controls/caption/SCtrlPart.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

class CaptionExTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterCaptionExAndPart(kit_test::App());
    Add(L"<captionex name=\"cap\" pos=\"20,20,@100,@30\" colorBkgnd=\"#FF0000\"/>");
    cap = Find<SCaptionEx>(L"cap");
    ASSERT_NE(cap, nullptr);
  }
  void TearDown() override {
    host.GetNativeWidget()->showNormal();
    ControlsTest::TearDown();
  }
  // Left button down at `from`, through each point of `path`, up at the last.
  void Drag(QPoint from, std::initializer_list<QPoint> path) {
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QPoint last = from;
    for (QPoint pt : path) {
      QTest::mouseMove(window, pt);
      last = pt;
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, last);
  }
  bool HostMaximised() const { return host.GetNativeWidget()->isMaximized(); }

  SCaptionEx* cap = nullptr;
};

TEST_F(CaptionExTest, SelfModeDragMovesTheControlByThePointersPath) {
  cap->SetDragMode(kCaptionDragSelf);
  Drag({30, 30}, {{40, 35}, {80, 60}});
  EXPECT_EQ(cap->GetWindowRect(), CRect(70, 50, 170, 80));
  QImage img = Render();
  EXPECT_EQ(img.pixel(75, 55), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(25, 25), qRgb(255, 255, 255));

  QTest::mouseMove(window, {120, 100});  // no button: no drag
  EXPECT_EQ(cap->GetWindowRect(), CRect(70, 50, 170, 80));

  QTest::mouseDClick(window, Qt::LeftButton, {}, {100, 60});
  EXPECT_FALSE(HostMaximised());
}

TEST_F(CaptionExTest, CaptionModeIsTheKitCaption) {
  EXPECT_TRUE(cap->IsClass(SCaption::GetClassName()));
  Drag({30, 30}, {{80, 60}});
  EXPECT_EQ(cap->GetWindowRect(), CRect(20, 20, 120, 50));  // the host moves, not the control
  QTest::mouseDClick(window, Qt::LeftButton, {}, {30, 30});
  ASSERT_EVENTUALLY(HostMaximised());
}

TEST_F(CaptionExTest, OtherModesIgnoreTheMouse) {
  cap->SetDragMode(2);
  Drag({30, 30}, {{80, 60}});
  EXPECT_EQ(cap->GetWindowRect(), CRect(20, 20, 120, 50));
  QTest::mouseDClick(window, Qt::LeftButton, {}, {30, 30});
  EXPECT_FALSE(HostMaximised());
}

}  // namespace
