// A page that cannot be had shows the error page, tells the service (only while usage reports are
// on), leads to the service page from "联系客服" and loads again from "刷新". The error page stays
// the way out: a late end of the view's blank first page does not replace it, and Escape closes it.
#include <gtest/gtest.h>

#include <json/reader.h>

#include <QByteArray>
#include <QWidget>

#include "services/webdlg/wke_dlg_sizes.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/services/webdlg/web_dialog_fixture.h"
#include "tests/support/qt_eventually.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

using namespace webdlg_test;

namespace {


Json::Value Collected(const std::string& name) {
  Json::Value list;
  Json::Reader().parse(LocalHttpServer::Get().Collected(name), list);
  return list;
}

TEST_F(WebDialogTest, AFailedLoadShowsTheErrorPageTellsTheServiceWithUsageOnAndRefreshLoadsThePage) {
  LocalHttpServer& server = LocalHttpServer::Get();
  const std::string page = ServePage(
      "fit.html", "<html><head><meta charset='utf-8'></head><body style='margin:0'><div style='width:800px;height:500px'></div></body></html>");
  const std::string refused = RefusedAddress();
  const std::string stalled = server.HttpUrl("/stall");
  struct Case {
    const char* what;
    std::string about;
    const char* usage;
    bool usageOn;
    bool refresh;
    int timeLimitMs;
  };
  for (const Case& c : {Case{"refused, usage off", refused, "fail_off", false, true, 31000},
                        Case{"refused, usage on", refused, "fail_refused", true, false, 31000},
                        Case{"timed out, usage on", stalled, "fail_stalled", true, false, 1500}}) {
    SCOPED_TRACE(c.what);
    SOUI::SWkeWebkit::SetLoadTimeLimit(c.timeLimitMs);
    UseServices(c.about, c.usage, c.usageOn);
    NotingDialog dlg;
    dlg.SetKind(kWkeDlgKindAbout);
    Run(dlg, [&](NotingDialog& d, XTestInput& input) {
      ASSERT_EVENTUALLY_WITHIN(ErrorPage(d)->IsVisible(), kPageMs);
      EXPECT_FALSE(WebView(d)->IsVisible());
      EXPECT_EQ(d.GetWindowRect().Size(), WindowSizeFor(d, kWkeDlgErrorSize));
      if (c.refresh) {
        const QPoint service = CentreOf(d, d.FindChildByName(L"btn_fail_cutomer"));
        input.Click(service.x(), service.y());
        ASSERT_EVENTUALLY_WITHIN(!Opened().empty(), kPageMs);
        EXPECT_EQ(Opened(), std::vector<std::string>{std::string(kWebApp) + "?source=pc_button"});
        // The service now answers at its address, with a page larger than the window "刷新" makes.
        UseServices(page);
        const QPoint refresh = CentreOf(d, d.FindChildByName(L"btn_flush"));
        input.Click(refresh.x(), refresh.y());
        ASSERT_EVENTUALLY_WITHIN(d.GetWindowRect().Size() == WindowSizeFor(d, SIZE{800, 500}), kPageMs);
        EXPECT_TRUE(WebView(d)->IsVisible());
        EXPECT_FALSE(ErrorPage(d)->IsVisible());
      }
      PostPageCode(d, 0);
    });
    EXPECT_EQ(dlg.ends, std::vector<SOUI::INT_PTR>{0});
  }
  for (const std::string& name : {std::string("fail_refused"), std::string("fail_stalled")}) {
    Json::Value events;
    ASSERT_TRUE(VELMARIS_WAIT_FOR((events = Collected(name)).size() > 0, kPageMs)) << name;
    ASSERT_EQ(events.size(), 1u) << name;
    EXPECT_EQ(events[0]["form"]["event"].asString(), "3");
    Json::Value data;
    ASSERT_TRUE(Json::Reader().parse(events[0]["form"]["data"].asString(), data));
    EXPECT_EQ(data["ext_data"]["describe"].asString(), "load_web_page_fail");
    const std::string& address = name == "fail_refused" ? refused : stalled;
    EXPECT_EQ(data["ext_data"]["url"].asString(), QByteArray::fromStdString(address).toBase64().toStdString());
  }
  EXPECT_EQ(Collected("fail_off").size(), 0u);
}

TEST_F(WebDialogTest, TheErrorPageStaysOverALateBlankPageWithoutTheLoadingOverlayAndEscapeClosesIt) {
  for (const std::string& about : {std::string(), RefusedAddress()}) {
    SCOPED_TRACE(about.empty() ? "no page" : "refused");
    UseServices(about);
    NotingDialog dlg;
    dlg.SetKind(kWkeDlgKindAbout);
    Run(dlg, [&](NotingDialog& d, XTestInput& input) {
      ASSERT_EVENTUALLY_WITHIN(ErrorPage(d)->IsVisible(), kPageMs);
      // The view's blank first page ending now, as it may after the error page came.
      ::SendMessageW(d.m_hWnd, WM_WEBDLG_RELAYOUT, SOUI::SWkeWebkit::kRelayoutLoaded,
                     reinterpret_cast<LPARAM>(WebView(d)));
      EXPECT_TRUE(ErrorPage(d)->IsVisible());
      EXPECT_FALSE(WebView(d)->IsVisible());
      EXPECT_FALSE(d.FindChildByName(L"wnd_loading")->IsVisible());
      ASSERT_EVENTUALLY(d.GetNativeWidget()->isActiveWindow());
      input.Key(XK_Escape);
      ASSERT_EVENTUALLY(!d.ends.empty());
    });
    EXPECT_EQ(dlg.ends, std::vector<SOUI::INT_PTR>{SOUI::IDCANCEL});
  }
}

}  // namespace
