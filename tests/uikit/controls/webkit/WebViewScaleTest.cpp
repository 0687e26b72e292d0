// The page's zoom is the control's scale: the content size in control pixels, and the page on
// the screen, grow with it.
#include <gtest/gtest.h>

#include <QWidget>

#include "foundation/text/text_convert.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/support/screen_lock.h"
#include "tests/uikit/controls/webkit/web_host_fixture.h"

using namespace web_test;

namespace {

constexpr int kShowMs = 60000;

// A 300 × 200 box with a 10-pixel green cross at 100 CSS pixels from its top and its left.
const char kCrossPage[] =
    "<html><body style='margin:0;background:#0000ff'>"
    "<div style='position:relative;width:300px;height:200px;background:#ff0000'>"
    "<div style='position:absolute;left:100px;top:0;width:10px;height:200px;background:#00ff00'></div>"
    "<div style='position:absolute;left:0;top:100px;width:300px;height:10px;background:#00ff00'></div>"
    "</div></body></html>";

bool IsGreen(QRgb pixel) { return qGreen(pixel) > 200 && qRed(pixel) < 50; }
bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 50; }

// Where the cross starts and ends on the screen, along the control's top row and left column.
struct Cross {
  int left = -1, right = -1, top = -1, bottom = -1;
};

Cross FindCross(const QImage& shown, int rows, int columns) {
  Cross cross;
  for (int x = 0; x < columns; ++x) {
    if (IsGreen(shown.pixel(x, 2)) && cross.left < 0) cross.left = x;
    if (IsGreen(shown.pixel(x, 2))) cross.right = x + 1;
  }
  for (int y = 0; y < rows; ++y) {
    if (IsGreen(shown.pixel(2, y)) && cross.top < 0) cross.top = y;
    if (IsGreen(shown.pixel(2, y))) cross.bottom = y + 1;
  }
  return cross;
}

TEST_F(WebViewTest, ContentSizeAndThePageOnScreenFollowTheControlsScale) {
  ScreenLock screen;
  const std::string page = ServePage("cross.html", kCrossPage);
  for (const int scale : {100, 150}) {
    SCOPED_TRACE(scale);
    // Smaller than the page, so that the content size is the page's own.
    const SOUI::CRect place(20, 20, 220, 200);
    WebHost* host = Open(L"url=\"" + Utf8ToWideStr(page) + L"\"", scale, place, false);
    ASSERT_NE(host, nullptr);
    ASSERT_EVENTUALLY_WITHIN(host->Has("relayout 0"), kShowMs);
    SOUI::SWkeWebkit* web = Web(host);
    const SOUI::CSize expected(300 * scale / 100, 200 * scale / 100);
    ASSERT_EVENTUALLY_WITHIN(web->GetContentSize() == expected, kShowMs);

    const SOUI::CRect control = web->GetWindowRect();
    Cross cross;
    const Cross wanted{100 * scale / 100, 110 * scale / 100, 100 * scale / 100, 110 * scale / 100};
    auto shownRight = [&] {
      const QPoint origin = host->GetNativeWidget()->mapToGlobal(QPoint(control.left, control.top));
      const QImage shown =
          GrabScreen(RECT{origin.x(), origin.y(), origin.x() + control.Width(), origin.y() + control.Height()});
      if (shown.isNull() || !IsRed(shown.pixel(wanted.left - 3, 2))) return false;
      cross = FindCross(shown, control.Height(), control.Width());
      return cross.left == wanted.left && cross.right == wanted.right && cross.top == wanted.top &&
             cross.bottom == wanted.bottom;
    };
    (void)VELMARIS_WAIT_FOR(shownRight(), kShowMs);
    EXPECT_EQ(cross.left, wanted.left);
    EXPECT_EQ(cross.right, wanted.right);
    EXPECT_EQ(cross.top, wanted.top);
    EXPECT_EQ(cross.bottom, wanted.bottom);
  }
}

}  // namespace
