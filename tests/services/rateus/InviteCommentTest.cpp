// The rate-us window: where it stands beside the window it follows, how a long name widens it, and
// the real window on the test X server under a window manager, dragged along, clicked and closed.
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/kitutil/text_fitting.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/core/windows.h"
#include "services/rateus/SDlgVkInviteComment.h"
#include "services/rateus/invite_comment_geometry.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/uikit/uikit_test_app.h"
#include "platform/kit/core/EventArgs.h"
#include "uikit/controls/starsrating/SStarsRating.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

#include <xcb/xcb.h>

using namespace SOUI;

namespace {

TEST(InviteCommentGeometry, SitsInTheTargetsBottomRightCornerKeepingItsSize) {
  const CRect self(0, 0, 448, 98);
  EXPECT_EQ(InviteCommentPlace(self, CRect(100, 200, 1100, 900)), CRect(630, 752, 1078, 850));
  // Larger than its target it still keeps its size, reaching out past the target's left and top.
  EXPECT_EQ(InviteCommentPlace(self, CRect(1920, 0, 2220, 100)), CRect(1750, -48, 2198, 50));
}

TEST(InviteCommentGeometry, OnlyANameWiderThanTheRoomWidensTheWindowToTheLeft) {
  const struct {
    int nameWidth, left;
  } cases[] = {{0, 500}, {194, 500}, {195, 500}, {196, 499}, {230, 465}};
  for (const auto& c : cases) {
    EXPECT_EQ(WidenedForName(CRect(500, 300, 948, 398), c.nameWidth), CRect(c.left, 300, 948, 398)) << c.nameWidth;
  }
}

QRect Frame(const SNativeWnd& wnd) { return wnd.GetNativeWidget()->frameGeometry(); }

// Where the X server has a window's top-left corner now: Qt knows a new place before the window
// manager has applied it.
QPoint ServerTopLeft(const SNativeWnd& wnd) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const auto window = static_cast<xcb_window_t>(wnd.GetNativeWidget()->winId());
  xcb_translate_coordinates_reply_t* reply =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
  const QPoint at = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
  std::free(reply);
  return at;
}

// Waits until the window manager is done with the moves asked of two windows. The manager answers a
// request for the frame extents of a window it does not manage (an unmapped one of ours) after
// every request sent before it, and its notices of earlier places reach Qt before that answer; the
// program follows such a notice of the target with a new move of its own. Only a round trip in
// which neither window moved leaves nothing on its way: the X server may agree with Qt for a
// moment while an older place still comes back.
class ManagerDone : public QObject, public QAbstractNativeEventFilter {
 public:
  ManagerDone(QWidget* first, QWidget* second) {
    first->installEventFilter(this);
    second->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    request_ = Atom("_NET_REQUEST_FRAME_EXTENTS");
    extents_ = Atom("_NET_FRAME_EXTENTS");
    xcb_connection_t* c = Connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    probe_ = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_EVENT_MASK, &events);
  }
  ~ManagerDone() override {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_destroy_window(Connection(), probe_);
    xcb_flush(Connection());
  }

  bool Wait() {
    for (int round = 0; round < 20; ++round) {
      const int movesBefore = moves_;
      if (!RoundTrip()) return false;
      if (moves_ == movesBefore) return true;
    }
    return false;
  }

 private:
  static xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  }
  static xcb_atom_t Atom(std::string_view name) {
    xcb_connection_t* c = Connection();
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, name.size(), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
  }

  bool RoundTrip() {
    xcb_connection_t* c = Connection();
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = probe_;
    ask.type = request_;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    answered_ = XCB_WINDOW_NONE;
    xcb_send_event(c, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    return VELMARIS_WAIT_FOR(answered_ == probe_, 5000);
  }

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Move) ++moves_;
    return false;
  }
  bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notice = static_cast<const xcb_property_notify_event_t*>(message);
    if (notice->atom == extents_) answered_ = notice->window;
    return false;
  }

  xcb_window_t probe_ = XCB_WINDOW_NONE;
  xcb_atom_t request_ = XCB_ATOM_NONE;
  xcb_atom_t extents_ = XCB_ATOM_NONE;
  xcb_window_t answered_ = XCB_WINDOW_NONE;
  int moves_ = 0;
};

class InviteComment : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    RegisterStarsRating(uikit_test::App());
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    XTestInput().MovePointer(0, 0);
  }
  void TearDown() override {
    if (setup_) TearDownUiResources(std::move(setup_));
  }

  // A rate-us window showing `name`, made and initialised at (300, 300) but not shown; it stays
  // above the window it follows when the window manager raises that one.
  static SDlgVkInviteComment* Make(SDlgVkInviteComment* dlg, const std::wstring& name) {
    dlg->SetTexts(L"Velmaris", name);
    dlg->Create(nullptr, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 300, 300, 0, 0);
    dlg->SendMessage(WM_INITDIALOG);
    return dlg;
  }
  static void ShowAndWait(SNativeWnd& wnd) {
    wnd.ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.GetNativeWidget()->windowHandle()));
  }
  static QPoint Centre(SHostWnd& host, SWindow* control) {
    const CRect rc = control->GetWindowRect();
    return host.GetNativeWidget()->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
  }
  // Whether the rate-us window stands in the target's corner, read from the windows' geometry.
  static bool Tucked(const SNativeWnd& dlg, const SNativeWnd& target) {
    const QRect d = Frame(dlg);
    const QRect t = Frame(target);
    return d.x() + d.width() == t.x() + t.width() - 22 && d.y() + d.height() == t.y() + t.height() - 50;
  }

  std::unique_ptr<UiResourceSetup> setup_;
};

// A text of exactly `width` pixels in the control's font, from runs of two characters.
std::optional<std::wstring> TextOfWidth(SWindow* control, int width) {
  for (const wchar_t* pair : {L"ai", L"ml", L"Wi", L"o."}) {
    for (int wide = 0; wide < 40; ++wide) {
      for (int narrow = 0; narrow < 60; ++narrow) {
        const std::wstring text = std::wstring(wide, pair[0]) + std::wstring(narrow, pair[1]);
        const int measured = TextWidthInWindow(control, text);
        if (measured == width) return text;
        if (measured > width) break;
      }
    }
  }
  return std::nullopt;
}

TEST_F(InviteComment, NameOfTheRoomsWidthKeepsTheWindowAndAWiderOneWidensItToTheLeft) {
  SDlgVkInviteComment* plain = Make(new SDlgVkInviteComment, L"");
  ASSERT_EQ(plain->GetScale(), 100);
  const QRect authored = Frame(*plain);
  EXPECT_EQ(authored.width(), 448);
  EXPECT_EQ(plain->GetWindowText(), L"Velmaris(联运版)");
  SWindow* name = plain->FindChildByName(L"txt_tip1");
  ASSERT_NE(name, nullptr);
  const struct {
    int nameWidth, widening;
  } cases[] = {{194, 0}, {230, 35}};
  for (const auto& c : cases) {
    const std::optional<std::wstring> text = TextOfWidth(name, c.nameWidth);
    ASSERT_TRUE(text) << "no text measures " << c.nameWidth;
    SDlgVkInviteComment* dlg = Make(new SDlgVkInviteComment, *text);
    const QRect rc = Frame(*dlg);
    EXPECT_EQ(rc.right(), authored.right()) << c.nameWidth;
    EXPECT_EQ(rc.left(), authored.left() - c.widening) << c.nameWidth;
    EXPECT_EQ(rc.height(), authored.height());
    EXPECT_EQ(dlg->FindChildByName(L"txt_tip1")->GetWindowText(), *text);
    dlg->DestroyWindow();
  }
  plain->DestroyWindow();
}

TEST_F(InviteComment, FollowsItsTargetKeepsOpenOnStarsAndCloseEndsItForTheRun) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  SHostWnd target(L"LAYOUT:test_follow_target");
  target.Create(nullptr, 200, 150, 0, 0);
  ShowAndWait(target);
  SHostWnd other(L"LAYOUT:test_follow_target");
  other.Create(nullptr, 900, 150, 0, 0);
  const auto targetProc = GetWindowLongPtrW(target.m_hWnd, GWLP_WNDPROC);

  SDlgVkInviteComment* dlg = GetInviteCommentDlg();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(GetInviteCommentDlg(), dlg);
  Make(dlg, L"Velmaris");
  dlg->FollowWindow(&target);
  dlg->FollowWindow(other.m_hWnd);  // a second target while one is followed changes nothing
  dlg->PositionNear(target.m_hWnd);
  ShowAndWait(*dlg);
  const HWND hwnd = dlg->m_hWnd;
  ASSERT_EVENTUALLY(Tucked(*dlg, target));

  {
    SCOPED_TRACE("stars clicked");
    SWindow* stars = dlg->FindChildByID(IDOK);
    ASSERT_NE(stars, nullptr);
    // Noted on the way to the window's own handling, which has run once the count is seen.
    int clicks = 0;
    stars->subscribeEvent(EventCmd::EventID, [&](EventArgs*) { return ++clicks, false; });
    XTestInput input;
    const QPoint at = Centre(*dlg, stars);
    input.Click(at.x(), at.y());
    ASSERT_EVENTUALLY(clicks == 1);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_FALSE(InviteCommentClosed());
  }
  {
    SCOPED_TRACE("dragged by the window manager");
    const QRect before = Frame(target);
    const QPoint from = before.topLeft() + QPoint(300, 200);
    XTestInput input;
    input.HoldModifiers(XTestInput::kAlt, true);
    input.MovePointer(from.x(), from.y());
    input.Press();
    // The manager takes the move up while the button is held: each step waits for it to follow.
    (void)VELMARIS_WAIT_FOR(Frame(target).topLeft() == before.topLeft() + QPoint(5, 5), 2000);
    for (const QPoint step : {QPoint(5, 5), QPoint(150, 100), QPoint(300, 200)}) {
      input.MovePointer(from.x() + step.x(), from.y() + step.y());
      (void)VELMARIS_WAIT_FOR(Frame(target).topLeft() == before.topLeft() + step, 2000);
    }
    input.Release();
    input.HoldModifiers(XTestInput::kAlt, false);
    ASSERT_EVENTUALLY(Frame(target).topLeft() == before.topLeft() + QPoint(300, 200));
    ASSERT_EVENTUALLY(Tucked(*dlg, target));
  }
  {
    SCOPED_TRACE("resized");
    target.MoveWindow(CRect(100, 100, 900, 700));
    ASSERT_EVENTUALLY(Frame(target).size() == QSize(800, 600));
    ASSERT_EVENTUALLY(Tucked(*dlg, target));
  }
  {
    SCOPED_TRACE("the second target moved");
    const QRect kept = Frame(*dlg);
    other.MoveWindow(CRect(1000, 300, 1640, 700));
    // The followed target moved after it: once that is followed, the other move did nothing.
    target.MoveWindow(CRect(150, 100, 950, 700));
    ASSERT_EVENTUALLY(Tucked(*dlg, target));
    EXPECT_EQ(Frame(*dlg).y(), kept.y());
  }
  // The click goes where Qt has the window: a notice of an older place may still be on its way.
  ASSERT_TRUE(ManagerDone(target.GetNativeWidget(), dlg->GetNativeWidget()).Wait());
  ASSERT_EQ(ServerTopLeft(*dlg), dlg->GetNativeWidget()->mapToGlobal(QPoint(0, 0)));
  const QPoint close = Centre(*dlg, dlg->FindChildByID(IDCLOSE));
  XTestInput().Click(close.x(), close.y());
  ASSERT_EVENTUALLY(!IsWindow(hwnd));
  EXPECT_TRUE(InviteCommentClosed());
  EXPECT_EQ(GetInviteCommentDlg(), nullptr);
  EXPECT_EQ(GetWindowLongPtrW(target.m_hWnd, GWLP_WNDPROC), targetProc);  // no longer followed
}

}  // namespace
