// A menu's hold on the pointer as the X server keeps it: taken once the menu is on the screen and
// kept until the menu ends, so that a click outside reaches the menu and closes it. Another client
// sees the grab in the crossings the server reports on the bare root under the pointer.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/kit/menu/SMenuEx.h"
#include "platform/kit/menu/SMenuPopup.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/XTestInput.h"

using namespace SOUI;

namespace {

// A point of the right-hand monitor where no window is: the pointer rests on the root there.
constexpr int kBareX = 3800;
constexpr int kBareY = 1000;

// The crossing modes (XCB_NOTIFY_MODE_GRAB, _UNGRAB) reported on the root window, in order.
class RootGrabCrossings {
 public:
  RootGrabCrossings() : c_(xcb_connect(nullptr, nullptr)) {
    const uint32_t mask = XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
    xcb_change_window_attributes(c_, xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root, XCB_CW_EVENT_MASK,
                                 &mask);
    Sync();
  }
  ~RootGrabCrossings() { xcb_disconnect(c_); }
  RootGrabCrossings(const RootGrabCrossings&) = delete;
  RootGrabCrossings& operator=(const RootGrabCrossings&) = delete;

  // Those the server reported up to now, from the start.
  const std::vector<uint8_t>& Modes() {
    Sync();
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
      const uint8_t type = e->response_type & 0x7f;
      if (type == XCB_ENTER_NOTIFY || type == XCB_LEAVE_NOTIFY) {
        const uint8_t mode = reinterpret_cast<xcb_enter_notify_event_t*>(e)->mode;
        if (mode != XCB_NOTIFY_MODE_NORMAL) modes_.push_back(mode);
      }
      std::free(e);
    }
    return modes_;
  }

 private:
  // Once the server answers, every event it made before is queued here.
  void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

  xcb_connection_t* c_;
  std::vector<uint8_t> modes_;
};

TEST(MenuPointerGrabTest, HeldWithoutABreakFromItsShowingUntilAClickOutsideEndsIt) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test X server";
  kit_test::App();
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(kBareX, kBareY);
  RootGrabCrossings crossings;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<menuRoot itemHeight=\"30\" minWidth=\"150\"><menuItem id=\"1\">one</menuItem>"
                              "</menuRoot>"));
  SMenuEx menu;
  ASSERT_TRUE(menu.LoadMenu(doc.first_child()));

  bool clicked = false;
  // Only a lost click leaves the menu open: it is ended then, so that the test goes on to fail.
  bool stillOpen = false;
  QTimer lostClick;
  lostClick.setSingleShot(true);
  QObject::connect(&lostClick, &QTimer::timeout, [&] {
    stillOpen = true;
    menu.EndMenu();
  });
  QTimer::singleShot(0, [&] {
    QWindow* popup = menu.GetPopup()->GetNativeWidget()->windowHandle();
    if (!QTest::qWaitForWindowExposed(popup)) return menu.EndMenu();
    input.Click(kBareX, kBareY);
    clicked = true;
    lostClick.start(5000);
  });
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, nullptr), 0u);
  ASSERT_TRUE(clicked) << "the menu never showed";
  EXPECT_FALSE(stillOpen) << "the click outside did not close the menu";
  // Left for the menu's grab once, entered again when the menu ended: no let-go in between.
  EXPECT_EQ(crossings.Modes(), (std::vector<uint8_t>{XCB_NOTIFY_MODE_GRAB, XCB_NOTIFY_MODE_UNGRAB}));
}

// A window that opens the menu on a right press, as a context menu does, away from the pointer.
class ContextMenuOpener : public QWidget {
 public:
  ContextMenuOpener(SMenuEx& menu, POINT at) : menu_(menu), at_(at) {}
  int chosen = -1;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton) chosen = static_cast<int>(menu_.TrackPopupMenu(TPM_RETURNCMD, at_.x, at_.y, nullptr));
  }

 private:
  SMenuEx& menu_;
  POINT at_;
};

// Runs `then` on the loop once `ready` holds, trying every 20 ms.
void Once(std::function<bool()> ready, std::function<void()> then) {
  if (!ready()) return QTimer::singleShot(20, [ready, then] { Once(ready, then); });
  then();
}

// The hand lets go of the button that opened the menu, wherever the pointer then is: the menu
// stays open for a choice. On a busy machine the release could reach the menu placed beside it.
TEST(MenuPointerGrabTest, TheReleaseOfThePressThatOpenedItLeavesItOpenForAChoice) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test X server";
  kit_test::App();
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<menuRoot itemHeight=\"30\" minWidth=\"150\"><menuItem id=\"1\">one</menuItem>"
                              "<menuItem id=\"2\">two</menuItem></menuRoot>"));
  SMenuEx menu;
  ASSERT_TRUE(menu.LoadMenu(doc.first_child()));
  constexpr POINT kMenuAt{1000, 500};
  ContextMenuOpener opener(menu, kMenuAt);
  opener.setGeometry(200, 200, 200, 200);
  opener.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener));
  input.MovePointer(300, 300);

  bool openAfterRelease = false;
  const auto popupShown = [&menu] {
    SMenuPopup* popup = menu.GetPopup();
    return popup && popup->IsWindowVisible() && popup->GetNativeWidget()->windowHandle()->isExposed();
  };
  Once(popupShown, [&] {
    input.Release(XTestInput::kRight);
    Once([] { return !QGuiApplication::mouseButtons().testFlag(Qt::RightButton); }, [&] {
      QTest::qWait(200);
      SMenuPopup* popup = menu.GetPopup();
      openAfterRelease = popup && popup->IsWindowVisible();
      if (!openAfterRelease) return;
      const CRect row = popup->FindItem(2)->GetWindowRect();
      input.Click(kMenuAt.x + row.CenterPoint().x, kMenuAt.y + row.CenterPoint().y);
    });
  });
  input.Press(XTestInput::kRight);
  ASSERT_TRUE(QTest::qWaitFor([&opener] { return opener.chosen != -1; }, 15000)) << "the menu never ended";
  EXPECT_TRUE(openAfterRelease) << "the release of the opening press closed the menu";
  EXPECT_EQ(opener.chosen, 2);
}

}  // namespace
