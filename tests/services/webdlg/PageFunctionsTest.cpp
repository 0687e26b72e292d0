// A dialog's page functions belong to its own view and answer only pages of trusted origins; the
// copied text reaches the desktop's clipboard as it was.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include "foundation/text/text_convert.h"
#include "tests/services/webdlg/web_dialog_fixture.h"
#include "tests/support/OtherXClient.h"
#include "tests/support/qt_eventually.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

using namespace webdlg_test;

namespace {

constexpr char kTrustedCopy[] = "中文 text ✓";
constexpr char kTrustedOpen[] = "https://feedback.example/thanks";

int g_done = 0;
jsValue NoteDone(jsExecState, void*) {
  ++g_done;
  return jsUndefined();
}

std::string PasteElsewhere() {
  OtherXClient other;
  other.RequestClipboardText();
  std::string text;
  EXPECT_TRUE(VELMARIS_WAIT_FOR(other.ClipboardAnswer(text), kPageMs));
  return text;
}

TEST_F(WebDialogTest, PageFunctionsAnswerOnlyTrustedPagesOfTheirOwnDialog) {
  const std::string calls = "<html><head><meta charset='utf-8'></head><body><script>fb_OpenUrl('https://untrusted.example/');"
                            "jsCopyTextData('untrusted'); jsCommonTipDlg(); fb_close(); testDone();</script></body></html>";
  const std::string untrusted = OnOtherOrigin(ServePage("untrusted.html", calls));
  const std::string other = ServePage(
      "other.html", "<html><head><meta charset='utf-8'></head><body><script>jsCopyTextData([typeof fb_close, typeof fb_OpenUrl, typeof jsAboutDlgNotify,"
                    " typeof jsCopyTextData].join(' ')); jsCommonTipDlg();</script></body></html>");
  const std::string trusted = ServePage(
      "trusted.html", std::string("<html><head><meta charset='utf-8'></head><body><script>fb_OpenUrl('") + kTrustedOpen + "'); jsCopyTextData('" +
                          kTrustedCopy + "'); fb_close();</script></body></html>");
  UseServices("");
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  NotingDialog feedback;
  feedback.SetKind(kWkeDlgKindFeedback);
  const SOUI::INT_PTR result = Run(feedback, [&](NotingDialog& d, XTestInput&) {
    ASSERT_EVENTUALLY_WITHIN(ErrorPage(d)->IsVisible(), kPageMs);
    // A page of another origin comes into the feedback view.
    g_done = 0;
    jsBindFunction(d.GetWebView(), "testDone", &NoteDone, nullptr);
    WebView(d)->SetAttribute(L"url", Utf8ToWideStr(untrusted));
    ASSERT_EVENTUALLY_WITHIN(g_done == 1, kPageMs);
    bool settled = false;
    uikit_test::Later([&] { settled = true; });
    ASSERT_EVENTUALLY(settled);
    EXPECT_TRUE(d.ends.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    // Another dialog's page, while the feedback dialog is open, has only the common functions;
    // its close ends its own dialog.
    NotingDialog second;
    second.SetKind(kOtherKind);
    second.SetUrl(Utf8ToWideStr(other));
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&second] { second.EndDialog(100); });
    giveUp.start(kPageMs);
    EXPECT_EQ(second.DoModal(d.m_hWnd), 2);
    EXPECT_TRUE(d.ends.empty());
    EXPECT_EQ(PasteElsewhere(), "undefined undefined undefined function");

    WebView(d)->SetAttribute(L"url", Utf8ToWideStr(trusted));
  });
  EXPECT_EQ(result, 8);
  EXPECT_EQ(PasteElsewhere(), kTrustedCopy);
  ASSERT_EVENTUALLY_WITHIN(!Opened().empty(), kPageMs);
  EXPECT_EQ(Opened(), std::vector<std::string>{kTrustedOpen});
}

}  // namespace
