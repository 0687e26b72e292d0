// A window placed below another while the program has work queued: the placement reaches the X
// server in order, and none of what is queued runs inside it (a key or click handled in the middle
// of the handler that places a window would act on a state half changed).
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/core/windows.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

// The top-level windows as another client sees them, bottom first.
std::vector<xcb_window_t> StackingSeenByAnotherClient() {
  std::vector<xcb_window_t> stacking;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)) {
    const xcb_window_t* children = xcb_query_tree_children(tree);
    stacking.assign(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
  }
  xcb_disconnect(c);
  return stacking;
}

std::ptrdiff_t Place(const std::vector<xcb_window_t>& stacking, SHostWnd& host) {
  return std::find(stacking.begin(), stacking.end(), static_cast<xcb_window_t>(host.GetNativeWidget()->winId())) -
         stacking.begin();
}

TEST(PlacementTest, AWindowPlacedBelowAnotherRunsNoneOfTheHandlersQueuedMeanwhile) {
  kit_test::App();
  SHostWnd above(L"LAYOUT:real_host");
  SHostWnd below(L"LAYOUT:real_host");
  ASSERT_NE(above.Create(nullptr, 300, 200, 0, 0), nullptr);
  ASSERT_NE(below.Create(nullptr, 300, 200, 0, 0), nullptr);
  above.ShowWindow(SW_SHOW);
  int ran = 0;
  QTimer::singleShot(0, [&] { ++ran; });
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ++ran; }, Qt::QueuedConnection);
  below.SetWindowPos(above.m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(below.GetNativeWidget()->isVisible());
  const std::vector<xcb_window_t> stacking = StackingSeenByAnotherClient();
  EXPECT_LT(Place(stacking, below), Place(stacking, above));
  EXPECT_LT(Place(stacking, above), static_cast<std::ptrdiff_t>(stacking.size()));
  ASSERT_EVENTUALLY(ran == 2);
}

}  // namespace
