#include <gtest/gtest.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>

#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/host/see_through.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

// A client of its own that reads the window's shape as the server holds it, and can play the
// compositing manager by owning its selection.
class ShapeReader {
 public:
  ShapeReader() : c_(xcb_connect(nullptr, nullptr)) {}
  ~ShapeReader() { xcb_disconnect(c_); }

  QRegion Region(xcb_window_t window, xcb_shape_kind_t kind) {
    QRegion region;
    auto* reply = xcb_shape_get_rectangles_reply(c_, xcb_shape_get_rectangles(c_, window, kind), nullptr);
    if (!reply) return region;
    const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(reply);
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
      region += QRect(r[i].x, r[i].y, r[i].width, r[i].height);
    std::free(reply);
    return region;
  }

  int Depth(xcb_window_t window) {
    auto* reply = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
    const int depth = reply ? reply->depth : 0;
    std::free(reply);
    return depth;
  }

  void OwnCompositorSelection() {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    owner_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, owner_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const char* name = "_NET_WM_CM_S0";
    auto* atom = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_set_selection_owner(c_, owner_, atom->atom, XCB_CURRENT_TIME);
    std::free(atom);
    xcb_flush(c_);
  }

  void DropCompositorSelection() {
    xcb_destroy_window(c_, owner_);
    xcb_flush(c_);
  }

 private:
  xcb_connection_t* c_;
  xcb_window_t owner_ = 0;
};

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
  ShapeReader reader_;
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
