// Where a page goes: the address set again loads again unless the control is told otherwise, and
// a link that asks for a new window opens in the same view.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "foundation/text/text_convert.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/uikit/controls/webkit/web_host_fixture.h"

using namespace web_test;

namespace {

constexpr int kNavigateMs = 60000;

TEST_F(WebViewTest, SettingTheSameAddressAgainLoadsAgainUnlessChangesOnlyAreLoaded) {
  const struct {
    const char* page;
    const wchar_t* changeLoad;
    int requests;
  } cases[] = {{"again.html", L"0", 2}, {"once.html", L"1", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const std::wstring url = Utf8ToWideStr(ServePage(c.page, "<html><body>again</body></html>"));
    WebHost* host = Open(L"url_changeLoad=\"" + std::wstring(c.changeLoad) + L"\" url=\"" + url + L"\"");
    ASSERT_NE(host, nullptr);
    ASSERT_EVENTUALLY_WITHIN(host->Has("relayout 0"), kNavigateMs);
    host->notes.clear();
    Web(host)->SetAttribute(L"url", url);
    if (c.requests == 2) {
      ASSERT_EVENTUALLY_WITHIN(host->Has("relayout 0"), kNavigateMs);
    } else {
      // Nothing to wait for but the absence of a load.
      QTest::qWait(1500);
      EXPECT_FALSE(host->Has("relayout 0"));
    }
    EXPECT_EQ(PageRequests(c.page), c.requests);
  }
}

TEST_F(WebViewTest, ALinkToANewWindowOpensInTheSameView) {
  const std::string target = ServePage("target.html", "<html><body>target</body></html>");
  const std::string page = ServePage(
      "blank.html", "<html><body style='margin:0'><a target='_blank' href='" + target +
                        "' style='display:block;width:300px;height:200px;background:#f00'>open</a></body></html>");
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  WebHost* host = Open(L"url=\"" + Utf8ToWideStr(page) + L"\"", 100, SOUI::CRect(50, 40, 350, 240), false);
  ASSERT_NE(host, nullptr);
  ASSERT_EVENTUALLY_WITHIN(host->Has("relayout 0"), kNavigateMs);
  host->notes.clear();
  // Below the strip that moves the host.
  const QPoint link = OnScreen(host, Web(host), 150, 120);
  input.Click(link.x(), link.y());
  ASSERT_EVENTUALLY_WITHIN(host->Has("relayout 0"), kNavigateMs);
  EXPECT_TRUE(host->Has("code 0"));
  EXPECT_EQ(host->lastUrl, Utf8ToWideStr(target));
  EXPECT_EQ(hosts.size(), 1u);
}

}  // namespace
