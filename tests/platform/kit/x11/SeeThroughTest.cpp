#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/host/see_through.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/platform/kit/x11/server_view.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

class SeeThroughTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test X server";
    kit_test::App();
    ASSERT_NE(host_.Create(nullptr, 200, 150, 0, 0), nullptr);
    host_.ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host_.GetNativeWidget()->windowHandle()));
    window_ = static_cast<xcb_window_t>(host_.GetNativeWidget()->winId());
    painted_ = host_.GetNativeWidget()->grab().toImage();
  }

  QRegion Bounding() { return reader_.Region(window_, XCB_SHAPE_SK_BOUNDING); }
  QRegion Input() { return reader_.Region(window_, XCB_SHAPE_SK_INPUT); }

  SHostWnd host_{L"LAYOUT:see_through_host"};
  ServerView reader_;
  xcb_window_t window_ = 0;
  QImage painted_;
};

TEST_F(SeeThroughTest, WithoutCompositorTheWindowIsCutToItsHalfOpaquePixels) {
  ASSERT_FALSE(IsCompositorRunning());
  const QRegion shown = OpaquePixels(painted_, 128);
  ASSERT_EVENTUALLY(Bounding() == shown);
  EXPECT_EQ(Input(), shown);
  // The rounded card's corners and the faint strip are cut away; the card's body stays.
  EXPECT_FALSE(shown.contains(QPoint(0, 0)));
  EXPECT_FALSE(shown.contains(QPoint(39, 39)));
  EXPECT_TRUE(shown.contains(QPoint(20, 20)));
  EXPECT_TRUE(shown.contains(QPoint(20, 0)));
  EXPECT_FALSE(shown.contains(QPoint(50, 20)));
  EXPECT_EQ(reader_.Depth(window_), 32);
}

TEST_F(SeeThroughTest, WithCompositorTheWholeWindowShowsAndOnlyClearPixelsLetTheMouseThrough) {
  reader_.OwnCompositorSelection();
  ASSERT_EVENTUALLY(Bounding() == QRegion(0, 0, 60, 40));
  const QRegion touchable = OpaquePixels(painted_, 1);
  ASSERT_EVENTUALLY(Input() == touchable);
  EXPECT_TRUE(touchable.contains(QPoint(50, 20)));  // faint, yet not clear
  EXPECT_FALSE(touchable.contains(QPoint(0, 0)));
  EXPECT_FALSE(touchable.contains(QPoint(42, 20)));  // the gap between card and strip
  EXPECT_EQ(reader_.Depth(window_), 32);

  // The compositing manager leaves: the window is cut again.
  reader_.DropCompositorSelection();
  ASSERT_EVENTUALLY(Bounding() == OpaquePixels(painted_, 128));
}

// A window made larger is cut to its new frame at once, before it paints there: until that picture
// shapes it again, it takes the mouse where it shows, or a click on its new part would reach the
// window under it on a busy machine.
TEST_F(SeeThroughTest, WithoutCompositorAGrownWindowTakesTheMouseWhereItShowsBeforeItsNextPicture) {
  ASSERT_FALSE(IsCompositorRunning());
  ASSERT_EVENTUALLY(Bounding() == OpaquePixels(painted_, 128));
  host_.SetWindowPos(nullptr, 0, 0, 120, 80, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // No event has been handled since the resize; the reply comes once the server has taken every
  // request sent before it.
  xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  const QRegion cut = Bounding();
  ASSERT_TRUE(cut.contains(QPoint(100, 60)));
  EXPECT_EQ(Input(), cut);
  // The next picture shapes both again.
  const QRegion shown = OpaquePixels(host_.GetNativeWidget()->grab().toImage(), 128);
  ASSERT_EVENTUALLY(Bounding() == shown);
  EXPECT_EQ(Input(), shown);
}

// A busy program may not come back to its event loop for a while after showing a window: the
// shape goes to the server with the window's map, or its clear pixels would show black and take
// the clicks of the windows under them meanwhile.
TEST(SeeThroughShowTest, WithoutCompositorTheWindowIsCutWhenTheServerMapsIt) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test X server";
  kit_test::App();
  ServerView reader;
  ASSERT_FALSE(IsCompositorRunning());
  SHostWnd host{L"LAYOUT:see_through_host"};
  ASSERT_NE(host.Create(nullptr, 300, 150, 0, 0), nullptr);
  QWidget* widget = host.GetNativeWidget();
  const auto window = static_cast<xcb_window_t>(widget->winId());
  host.ShowWindow(SW_SHOWNOACTIVATE);
  // No event has been handled since the show; the reply comes once the server has taken every
  // request sent before it.
  xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  ASSERT_NE(attributes, nullptr);
  const bool mapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
  std::free(attributes);
  const QRegion atMap = reader.Region(window, XCB_SHAPE_SK_BOUNDING);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(atMap, OpaquePixels(widget->grab().toImage(), 128));
  EXPECT_EQ(reader.Region(window, XCB_SHAPE_SK_INPUT), atMap);
}

TEST(OpaquePixelsTest, RowsWithTheSameRunsShareRectangles) {
  QImage image(10, 6, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 1; y < 5; ++y)
    for (int x : {1, 2, 6}) image.setPixel(x, y, 0xFF000000);
  image.setPixel(8, 5, 0x80FFFFFF);
  image.setPixel(9, 5, 0x7FFFFFFF);
  const QRegion region = OpaquePixels(image, 128);
  EXPECT_EQ(region, QRegion(1, 1, 2, 4) + QRegion(6, 1, 1, 4) + QRegion(8, 5, 1, 1));
  EXPECT_EQ(region.rectCount(), 3);
}

}  // namespace
