// How a load ends, as the control tells its host: loaded, failed, or out of time, and what a
// page's links may not start.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QUrl>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>

#include "foundation/text/text_convert.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/support/qt_eventually.h"
#include "tests/uikit/controls/webkit/web_host_fixture.h"

using namespace web_test;

namespace {

constexpr int kLoadMs = 60000;
const std::vector<std::string> kLoaded = {"code 6", "code 1", "relayout 0"};
const std::vector<std::string> kFailed = {"code 2", "relayout -9999"};

// A port on which nothing listens.
int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(s, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

std::vector<std::string> WithoutAddressChanges(const std::vector<std::string>& notes) {
  std::vector<std::string> kept;
  for (const std::string& note : notes)
    if (note != "code 6") kept.push_back(note);
  return kept;
}

std::wstring UrlAttribute(const std::string& url) { return L"url=\"" + Utf8ToWideStr(url) + L"\""; }

TEST_F(WebViewTest, EachLoadEndsAsItsServerAnswered) {
  LocalHttpServer& server = LocalHttpServer::Get();
  const struct {
    const char* what;
    std::string url;
    std::vector<std::string> outcomes;
  } cases[] = {
      {"a page", ServePage("plain.html", "<html><body>plain</body></html>"), kLoaded},
      {"a refused port", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", kFailed},
      {"404 with a body", server.HttpUrl("/status/404"), kFailed},
      {"an empty 500", server.HttpUrl("/status/500?empty=1"), kFailed},
      {"a CA nobody trusts", server.HttpsUrl("/status/200"), kFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WebHost* host = Open(UrlAttribute(c.url));
    ASSERT_NE(host, nullptr);
    ASSERT_EVENTUALLY_WITHIN(host->Has(c.outcomes.back()), kLoadMs);
    const auto outcomes = c.outcomes == kLoaded ? host->Outcomes() : WithoutAddressChanges(host->Outcomes());
    EXPECT_EQ(outcomes, c.outcomes);
  }
}

TEST_F(WebViewTest, AStalledLoadTimesOutAndItsLateAnswerRaisesNothing) {
  constexpr int kLimitMs = 1000;
  constexpr int kAnswerMs = 3000;
  SOUI::SWkeWebkit::SetLoadTimeLimit(kLimitMs);
  WebHost* host = Open(UrlAttribute(LocalHttpServer::Get().HttpUrl("/late/" + std::to_string(kAnswerMs))));
  ASSERT_NE(host, nullptr);
  ASSERT_EVENTUALLY_WITHIN(host->Has("relayout -9998"), kLoadMs);
  // Past the server's answer, nothing more comes.
  QTest::qWait(kAnswerMs);
  EXPECT_EQ(WithoutAddressChanges(host->Outcomes()), (std::vector<std::string>{"code 7", "relayout -9998"}));
}

TEST_F(WebViewTest, ALocalFileIsNeverTimed) {
  // Any load that was timed would run out at once.
  SOUI::SWkeWebkit::SetLoadTimeLimit(1);
  const std::string folder = LocalHttpServer::Get().NewFolder();
  std::ofstream(folder + "/local.html") << "<html><body>local</body></html>";
  WebHost* host = Open(UrlAttribute("FILE://" + folder + "/local.html"));
  ASSERT_NE(host, nullptr);
  ASSERT_EVENTUALLY_WITHIN(host->Has("relayout 0"), kLoadMs);
  EXPECT_EQ(host->Outcomes(), kLoaded);
}

// Notes what the desktop would have been asked to open.
class DesktopOpener : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }
};

TEST_F(WebViewTest, ADownloadLinkOrAMailLinkStartsNothing) {
  DesktopOpener desktop;
  QDesktopServices::setUrlHandler("mailto", &desktop, "Open");
  LocalHttpServer& server = LocalHttpServer::Get();
  const std::string download = server.HttpUrl("/file/2048?cd=velmaris-download.bin");
  const std::string page = ServePage(
      "links.html", "<html><body><a id='d' href='" + download + "'>d</a><a id='m' href='mailto:a@b.invalid'>m</a>"
                    "</body></html>");
  WebHost* host = Open(UrlAttribute(page));
  ASSERT_NE(host, nullptr);
  ASSERT_EVENTUALLY_WITHIN(host->Has("relayout 0"), kLoadMs);
  SOUI::SWkeWebkit* web = Web(host);
  wkeRunJSW(web->GetWebView(), L"document.getElementById('d').click(); document.getElementById('m').click();");
  // The download was asked for, then refused; the mail link went nowhere.
  ASSERT_EVENTUALLY_WITHIN(server.RequestLog().find("velmaris-download.bin") != std::string::npos, kLoadMs);
  QTest::qWait(1000);
  EXPECT_TRUE(desktop.opened.empty());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ProfileFolder()))
    EXPECT_NE(entry.path().filename(), "velmaris-download.bin");
  QDesktopServices::unsetUrlHandler("mailto");
}

}  // namespace

#include "WebViewLoadTest.moc"
