// A page calls the program through functions bound on its view: they get the page's arguments,
// tell which view and control called, exist only on the view that bound them, keep their order
// from the page's first lines on, and take no call from a frame of another origin.
#include <gtest/gtest.h>

#include <QFile>
#include <QtTest/QTest>

#include "foundation/text/text_convert.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/support/qt_eventually.h"
#include "tests/uikit/controls/webkit/web_host_fixture.h"

using namespace web_test;

namespace {

constexpr int kBridgeMs = 60000;

struct Call {
  std::wstring text;
  int number;
  wkeWebView view;
  std::wstring origin;
};
std::vector<Call> g_calls;

jsValue NoteCall(jsExecState es, void*) {
  g_calls.push_back({jsToStringW(es, jsArg(es, 0)), jsToInt(es, jsArg(es, 1)), jsGetWebView(es), jsGetOrigin(es)});
  return jsUndefined();
}

bool Called(const std::wstring& text) {
  for (const Call& call : g_calls)
    if (call.text == text) return true;
  return false;
}

std::string ChannelLibrary() {
  QFile library(":/qtwebchannel/qwebchannel.js");
  return library.open(QIODevice::ReadOnly) ? library.readAll().toStdString() : std::string();
}

TEST_F(WebViewTest, ABoundFunctionServesItsOwnViewOnly) {
  g_calls.clear();
  LocalHttpServer& server = LocalHttpServer::Get();
  // The frame comes from another origin: the same server by another name.
  std::string frame = ServePage(
      "frame.html", "<html><body><script>" + ChannelLibrary() +
                        "try { new QWebChannel(qt.webChannelTransport, function (channel) {"
                        "  channel.objects.wkeBridge.call('', 'velmarisNote', ['from the frame', 9]);"
                        "  parent.postMessage('frame tried', '*'); });"
                        "} catch (e) { parent.postMessage('frame tried', '*'); }"
                        "</script></body></html>");
  frame.replace(frame.find("127.0.0.1"), 9, "localhost");
  const std::string page = ServePage(
      "bridge.html",
      "<html><body><script>"
      "if (typeof velmarisNote === 'function') { velmarisNote('first', 1); velmarisNote('second', '2'); }"
      "else location.hash = 'unbound';"
      "window.addEventListener('message', function (e) { velmarisNote(e.data, 3); });"
      "</script><iframe src='" + frame + "'></iframe></body></html>");
  (void)server;

  WebHost* bound = Open(L"");
  WebHost* other = Open(L"");
  ASSERT_TRUE(bound && other);
  SOUI::SWkeWebkit* web = Web(bound);
  jsBindFunction(web->GetWebView(), "velmarisNote", &NoteCall, nullptr);
  web->SetAttribute(L"url", Utf8ToWideStr(page));
  Web(other)->SetAttribute(L"url", Utf8ToWideStr(page));

  ASSERT_EVENTUALLY_WITHIN(Fragment(other->lastUrl) == L"unbound", kBridgeMs);
  ASSERT_EVENTUALLY_WITHIN(Called(L"frame tried"), kBridgeMs);
  QTest::qWait(500);
  ASSERT_EQ(g_calls.size(), 3u);
  EXPECT_EQ(g_calls[0].text, L"first");
  EXPECT_EQ(g_calls[0].number, 1);
  EXPECT_EQ(g_calls[1].text, L"second");
  EXPECT_EQ(g_calls[1].number, 2);
  EXPECT_EQ(g_calls[0].view, web->GetWebView());
  EXPECT_EQ(SOUI::SWkeWebkit::FromWebView(g_calls[0].view), web);
  const std::string origin = page.substr(0, page.find('/', std::string("http://").size()));
  EXPECT_EQ(g_calls[0].origin, Utf8ToWideStr(origin));
  EXPECT_FALSE(Called(L"from the frame"));
}

}  // namespace
