// What ends a web dialog's run, and with which result.
#include <gtest/gtest.h>

#include "foundation/text/text_convert.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/services/webdlg/web_dialog_fixture.h"
#include "tests/support/qt_eventually.h"

using namespace webdlg_test;

namespace {


TEST_F(WebDialogTest, PageCodesTheCloseButtonAndThePagesCloseEndTheRunWithTheirResults) {
  const std::string closing = ServePage("closing.html", "<html><head><meta charset='utf-8'></head><body><script>jsCommonTipDlg();</script></body></html>");
  // No about address: the about dialog shows the error page, asks for nothing and reports nothing.
  UseServices("", "unconfigured");
  using Act = std::function<void(NotingDialog&, XTestInput&)>;
  auto codes = [](std::vector<int> list) -> Act {
    return [list](NotingDialog& d, XTestInput&) {
      for (int code : list) PostPageCode(d, code);
    };
  };
  struct Case {
    const char* what;
    std::string url;
    Act act;
    SOUI::INT_PTR result;
  };
  const Case cases[] = {
      {"code 0", "", codes({0}), 0},
      {"code 1", "", codes({1}), 1},
      {"code -1", "", codes({-1}), 8},
      {"code -2", "", codes({-2}), -2},
      {"code -3", "", codes({-3}), -3},
      {"code 3 is ignored", "", codes({3, 0}), 0},
      {"close button", "",
       [](NotingDialog& d, XTestInput& input) {
         const QPoint close = CentreOf(d, ErrorPage(d)->FindChildByName(L"btn_close"));
         input.Click(close.x(), close.y());
       },
       2},
      {"the page's close", closing, [](NotingDialog&, XTestInput&) {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NotingDialog dlg;
    dlg.SetKind(c.url.empty() ? kWkeDlgKindAbout : kOtherKind);
    dlg.SetUrl(Utf8ToWideStr(c.url));
    const SOUI::INT_PTR result = Run(dlg, [&](NotingDialog& d, XTestInput& input) {
      if (c.url.empty()) {
        ASSERT_EVENTUALLY_WITHIN(ErrorPage(d)->IsVisible(), kPageMs);
      }
      c.act(d, input);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dlg.ends, std::vector<SOUI::INT_PTR>{c.result});
  }
  EXPECT_EQ(LocalHttpServer::Get().Collected("unconfigured"), "[]");
}

}  // namespace
