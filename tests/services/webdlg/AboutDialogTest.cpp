// The about dialog loads the service's about page behind a small loading window, then takes the
// page's size centred on its parent; its page closes it and opens web addresses, nothing else.
#include <gtest/gtest.h>

#include "services/webdlg/wke_dlg_sizes.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/services/webdlg/web_dialog_fixture.h"
#include "tests/support/qt_eventually.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

using namespace webdlg_test;

namespace {

constexpr char kWebAddress[] = "https://about.example/terms";

QPoint Centre(const SOUI::CRect& rc) { return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2); }

TEST_F(WebDialogTest, AboutPageFitsItsParentsCentreClosesWithEightAndOpensOnlyWebAddresses) {
  // The late image holds the load open, so the loading window is there to be seen.
  const std::string page = ServePage(
      "about.html",
      "<html><head><meta charset='utf-8'></head><body style='margin:0'><div style='width:500px;height:300px;position:relative'>"
      "<button style='position:absolute;left:0;top:0;width:120px;height:60px' onclick='jsAboutDlgNotify(-1, \"\")'>"
      "close</button></div><img style='display:none' src='" + LocalHttpServer::Get().HttpUrl("/late/1500") + "'>"
      "<script>jsAboutDlgNotify(2, 'file:///bin/sh'); jsAboutDlgNotify(2, '/usr/bin/xterm');"
      "jsAboutDlgNotify(2, '" + kWebAddress + "');</script></body></html>");
  UseServices(page);

  NotingDialog dlg;
  dlg.SetKind(kWkeDlgKindAbout);
  const SOUI::INT_PTR result = Run(dlg, [&](NotingDialog& d, XTestInput& input) {
    EXPECT_TRUE(d.FindChildByName(L"wnd_loading")->IsVisible());
    EXPECT_EQ(d.GetWindowRect().Size(), WindowSizeFor(d, kWkeDlgLoadingSize));
    const SOUI::CSize fitted = WindowSizeFor(d, SIZE{500, 300});
    ASSERT_EVENTUALLY_WITHIN(d.GetWindowRect().Size() == fitted && !d.FindChildByName(L"wnd_loading")->IsVisible(),
                             kPageMs);
    EXPECT_TRUE(WebView(d)->IsVisible());
    EXPECT_FALSE(ErrorPage(d)->IsVisible());
    const QPoint offset = Centre(d.GetWindowRect()) - Centre(Parent()->GetWindowRect());
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
    // The page asked to open the web address and the dialog stays.
    ASSERT_EVENTUALLY_WITHIN(!Opened().empty(), kPageMs);
    EXPECT_TRUE(d.ends.empty());
    const QPoint button = OnPage(d, 60, 30);
    input.Click(button.x(), button.y());
  });
  EXPECT_EQ(result, 8);
  EXPECT_EQ(Opened(), std::vector<std::string>{kWebAddress});
}

}  // namespace
