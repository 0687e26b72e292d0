// A page in a window of its own ("own_window") over its control, in a host that holds a native
// window (as the main window holds the live preview's): the host is still drawn, and the page
// shows at the control's place as the host moves, hides with the control and with the host, comes
// back above the host when the host is shown or raised over another window, takes presses, and
// goes with the control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <memory>

#include "foundation/text/text_convert.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/support/screen_lock.h"
#include "tests/uikit/controls/webkit/web_host_fixture.h"

using namespace web_test;

namespace {

constexpr int kPageMs = 60000;
constexpr int kFollowMs = 5000;
constexpr QRgb kPageBlue = qRgb(0, 0, 255);
constexpr QRgb kHostGreen = qRgb(0, 255, 0);
constexpr QRgb kCoverYellow = qRgb(255, 255, 0);
// A press on the page shows in its address.
const char kPressPage[] =
    "<html><body style='margin:0;background:#0000ff'>"
    "<script>document.addEventListener('mousedown', e => { location.hash = 'down' + e.clientY; });</script>"
    "</body></html>";

QRgb ScreenAt(QPoint at) { return GrabScreen(RECT{at.x(), at.y(), at.x() + 1, at.y() + 1}).pixel(0, 0); }

// A top-level window of one colour.
std::unique_ptr<QWidget> Painted(QRgb colour, const QRect& place) {
  auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
  window->setStyleSheet(QStringLiteral("background:%1").arg(QColor(colour).name()));
  window->setAttribute(Qt::WA_ShowWithoutActivating);
  window->setGeometry(place);
  return window;
}

// A native window Qt never paints, as a renderer draws into.
class RendererSurface : public QWidget {
 public:
  explicit RendererSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
  }
  QPaintEngine* paintEngine() const override { return nullptr; }
};

// The top-level window held above `owner`.
QWidget* OwnedWindow(QWidget* owner) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->windowHandle() && window->windowHandle()->transientParent() == owner->windowHandle()) return window;
  return nullptr;
}

TEST_F(WebViewTest, APageInAWindowOfItsOwnShowsOverItsControlInAHostHoldingANativeWindow) {
  ScreenLock screen;
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  const std::string page = ServePage("own-window.html", kPressPage);
  // The native window comes first, in a translucent host: a view added to that window beside it
  // would leave the window undrawn.
  WebHost* host = OpenEmpty();
  ASSERT_NE(host, nullptr);
  QWidget* hostWidget = host->GetNativeWidget();
  auto* native = new RendererSurface(hostWidget);
  native->setGeometry(360, 10, 30, 30);
  native->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hostWidget->windowHandle()));
  host->GetRoot()->CreateChildren(WebControlXml(
      L"url=\"" + Utf8ToWideStr(page) + L"\" own_window=\"1\" caption_height=\"0\"", SOUI::CRect(50, 40, 350, 240)));
  host->UpdateLayout();
  SOUI::SWkeWebkit* web = Web(host);
  ASSERT_NE(web, nullptr);
  ASSERT_EVENTUALLY_WITHIN(host->Has("relayout 0"), kPageMs);

  const auto pageShown = [&] {
    return ScreenAt(OnScreen(host, web, 1, 1)) == kPageBlue && ScreenAt(OnScreen(host, web, 299, 199)) == kPageBlue &&
           ScreenAt(OnScreen(host, web, -2, 100)) == kHostGreen && ScreenAt(OnScreen(host, web, 150, 202)) == kHostGreen;
  };
  const auto hostWithoutPage = [&] { return ScreenAt(OnScreen(host, web, 150, 100)) == kHostGreen; };
  EXPECT_TRUE(VELMARIS_WAIT_FOR(pageShown(), kPageMs)) << "at first";

  host->SetWindowPos(nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(VELMARIS_WAIT_FOR(pageShown(), kFollowMs)) << "once the host moved";

  web->SetVisible(FALSE, TRUE);
  EXPECT_TRUE(VELMARIS_WAIT_FOR(hostWithoutPage(), kFollowMs)) << "with the control hidden";
  web->SetVisible(TRUE, TRUE);
  EXPECT_TRUE(VELMARIS_WAIT_FOR(pageShown(), kFollowMs)) << "with the control shown again";

  const QPoint middle = OnScreen(host, web, 150, 100);
  host->ShowWindow(SW_HIDE);
  EXPECT_TRUE(VELMARIS_WAIT_FOR(ScreenAt(middle) != kPageBlue, kFollowMs)) << "with the host hidden";
  host->ShowWindow(SW_SHOWNOACTIVATE);
  EXPECT_TRUE(VELMARIS_WAIT_FOR(pageShown(), kFollowMs)) << "with the host shown again";

  const std::unique_ptr<QWidget> cover = Painted(kCoverYellow, hostWidget->frameGeometry().adjusted(-20, -20, 20, 20));
  cover->show();
  ASSERT_TRUE(VELMARIS_WAIT_FOR(ScreenAt(middle) == kCoverYellow, kFollowMs));
  hostWidget->raise();
  EXPECT_TRUE(VELMARIS_WAIT_FOR(pageShown(), kFollowMs)) << "with the host raised over another window";

  input.Click(middle.x(), middle.y());
  EXPECT_TRUE(VELMARIS_WAIT_FOR(Fragment(host->lastUrl) == L"down100", kPageMs)) << "the press";

  const QPointer<QWidget> pageWindow = OwnedWindow(hostWidget);
  ASSERT_FALSE(pageWindow.isNull());
  host->DestroyWindow();
  EXPECT_TRUE(VELMARIS_WAIT_FOR(pageWindow.isNull(), kFollowMs)) << "the page's window outlived its control";
}

}  // namespace
