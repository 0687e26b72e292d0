// Web-view windows come and go without leaving views or pages behind.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "foundation/text/text_convert.h"
#include "tests/support/qt_eventually.h"
#include "tests/uikit/controls/webkit/web_host_fixture.h"

using namespace web_test;

namespace {

TEST_F(WebViewTest, FiftyWindowsOpenedAndClosedLeaveNoViewBehind) {
  constexpr int kWindows = 50;
  const std::wstring url = Utf8ToWideStr(ServePage("short.html", "<html><body>short</body></html>"));
  for (int i = 0; i < kWindows; ++i) {
    std::unique_ptr<WebHost> host =
        MakeHost(L"url=\"" + url + L"\"", 100, SOUI::CRect(0, 0, 200, 100), false, SOUI::CSize(200, 100));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(wkeWebViewCount(), 1);
    // Closed while its page starts loading.
    QCoreApplication::processEvents();
    host->DestroyWindow();
  }
  EXPECT_TRUE(WkeViewMap.empty());
  EXPECT_EQ(wkeWebViewCount(), 0);
  // The engine is still whole: a page shows after them.
  std::unique_ptr<WebHost> last =
      MakeHost(L"url=\"" + url + L"\"", 100, SOUI::CRect(0, 0, 200, 100), false, SOUI::CSize(200, 100));
  ASSERT_EVENTUALLY_WITHIN(last->Has("relayout 0"), 60000);
}

}  // namespace
