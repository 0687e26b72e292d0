// The page takes the mouse and keys as a person gives them: a press in the strip at the control's
// top moves the host window (under a window manager), a lower press reaches the page alone, and a
// text field takes typed keys and text an input method commits.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QUrl>
#include <QWidget>
#include <QtTest/QTest>

#include "foundation/text/text_convert.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/uikit/controls/webkit/web_host_fixture.h"

using namespace web_test;

namespace {

constexpr int kInputMs = 60000;
constexpr int kDragX = 120;
constexpr int kDragY = 80;

// Every press on the page, and every change of its text field, shows in the page's address.
const char kInputPage[] =
    "<html><body style='margin:0;height:300px;background:#ccc'>"
    "<input id='field' style='position:absolute;left:20px;top:120px;width:200px;height:30px'>"
    "<script>"
    "document.addEventListener('mousedown', e => { location.hash = 'down' + e.clientY; });"
    "document.getElementById('field').addEventListener('input', e => {"
    " location.hash = 'text' + encodeURIComponent(e.target.value); });"
    "</script></body></html>";

QPoint HostCorner(WebHost* host) { return host->GetNativeWidget()->mapToGlobal(QPoint(0, 0)); }

// A press held while the program catches up, moves in steps, then a release.
void SlowDrag(XTestInput& input, QPoint from, QPoint by) {
  input.MovePointer(from.x(), from.y());
  input.Press();
  QTest::qWait(300);
  for (int step = 1; step <= 8; ++step) {
    input.MovePointer(from.x() + by.x() * step / 8, from.y() + by.y() * step / 8);
    QTest::qWait(50);
  }
  input.Release();
}

TEST_F(WebViewTest, TheCaptionStripMovesTheHostAndLowerPressesReachThePage) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  const std::wstring page = Utf8ToWideStr(ServePage("input.html", kInputPage));
  const struct {
    const char* what;
    const wchar_t* attributes;
    int pressY;
    bool moves;
  } cases[] = {
      {"in the strip", L"", 10, true},
      {"below it", L"", 60, false},
      {"without a strip", L"caption_height=\"0\"", 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WebHost* host = Open(L"url=\"" + page + L"\" " + c.attributes, 100, SOUI::CRect(50, 40, 350, 240), false);
    ASSERT_NE(host, nullptr);
    ASSERT_EVENTUALLY_WITHIN(host->Has("relayout 0"), kInputMs);
    const QPoint before = HostCorner(host);
    SlowDrag(input, OnScreen(host, Web(host), 150, c.pressY), QPoint(kDragX, kDragY));
    // The page had the press in every case.
    ASSERT_EVENTUALLY_WITHIN(Fragment(host->lastUrl) == L"down" + std::to_wstring(c.pressY), kInputMs);
    if (c.moves) {
      ASSERT_EVENTUALLY_WITHIN(HostCorner(host) == before + QPoint(kDragX, kDragY), kInputMs);
    } else {
      QTest::qWait(500);
      EXPECT_EQ(HostCorner(host), before);
    }
    host->DestroyWindow();
  }
}

TEST_F(WebViewTest, ATextFieldTakesTypedKeysAndInputMethodText) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  WebHost* host = Open(L"url=\"" + Utf8ToWideStr(ServePage("typing.html", kInputPage)) + L"\"", 100,
                       SOUI::CRect(50, 40, 350, 240), false);
  ASSERT_NE(host, nullptr);
  ASSERT_EVENTUALLY_WITHIN(host->Has("relayout 0"), kInputMs);
  host->GetNativeWidget()->activateWindow();
  const QPoint field = OnScreen(host, Web(host), 100, 135);
  input.Click(field.x(), field.y());
  ASSERT_EVENTUALLY_WITHIN(Fragment(host->lastUrl) == L"down135", kInputMs);
  input.Type("ab1");
  ASSERT_EVENTUALLY_WITHIN(Fragment(host->lastUrl) == L"textab1", kInputMs);

  QWidget* pageInput = wkeGetInputWidget(Web(host)->GetWebView());
  ASSERT_NE(pageInput, nullptr);
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("录屏"));
  QCoreApplication::sendEvent(pageInput, &commit);
  ASSERT_EVENTUALLY_WITHIN(Fragment(host->lastUrl) == L"textab1录屏", kInputMs);
}

}  // namespace
