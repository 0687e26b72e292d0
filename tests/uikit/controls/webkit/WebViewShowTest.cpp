// A page in a host window as a person sees it: where the control is, with its corners, and the
// notifications of its load in the order they come.
#include <gtest/gtest.h>

#include <QWidget>

#include "foundation/text/text_convert.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/support/screen_lock.h"
#include "tests/uikit/controls/webkit/web_host_fixture.h"

using namespace web_test;
using SOUI::CRect;
using SOUI::CSize;

namespace {

constexpr int kShowLoadMs = 60000;
constexpr QRgb kPageBox = qRgb(255, 0, 0);
constexpr QRgb kPageBackground = qRgb(0, 0, 255);
constexpr QRgb kHost = qRgb(0, 255, 0);

const char kBoxPage[] =
    "<html><body style='margin:0;background:#0000ff'>"
    "<div style='width:300px;height:200px;background:#ff0000'></div></body></html>";

QImage GrabHost(WebHost* host) {
  QWidget* widget = host->GetNativeWidget();
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  return GrabScreen(RECT{origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height()});
}

TEST_F(WebViewTest, TranslucentHostShowsALocalPageAtTheControlsPlace) {
  ScreenLock screen;
  const std::string page = ServePage("box.html", kBoxPage);
  const CRect control(50, 40, 450, 340);
  WebHost* host = Open(L"url=\"" + Utf8ToWideStr(page) + L"\" corner=\"8\"", 100, control, true, CSize(500, 400));
  ASSERT_NE(host, nullptr);
  ASSERT_EVENTUALLY_WITHIN(host->Has("relayout 0"), kShowLoadMs);
  EXPECT_EQ(host->Outcomes(), (std::vector<std::string>{"code 6", "code 1", "relayout 0"}));

  const std::pair<QPoint, QRgb> expected[] = {
      {{control.left + 150, control.top + 100}, kPageBox},
      {{control.left + 299, control.top + 199}, kPageBox},
      {{control.left + 350, control.top + 100}, kPageBackground},
      {{control.left + 150, control.top + 250}, kPageBackground},
      {{control.left + 1, control.top + 1}, kHost},          // a rounded corner
      {{control.right - 2, control.bottom - 2}, kHost},      // another
      {{control.left + 8, control.top + 1}, kPageBox},       // past the curve
      {{control.left - 5, control.top + 100}, kHost},
  };
  QImage shown;
  auto allMatch = [&] {
    shown = GrabHost(host);
    for (const auto& [pt, rgb] : expected)
      if (shown.pixel(pt) != rgb) return false;
    return true;
  };
  (void)VELMARIS_WAIT_FOR(allMatch(), kShowLoadMs);
  for (const auto& [pt, rgb] : expected)
    EXPECT_EQ(shown.pixel(pt), rgb) << pt.x() << "," << pt.y();
}

}  // namespace
