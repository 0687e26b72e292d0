// Every view of the program shares one store of cookies and local storage, kept in the profile
// folder from one run to the next and nowhere else.
#include <gtest/gtest.h>


#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/text/text_convert.h"
#include "tests/support/qt_eventually.h"
#include "tests/uikit/controls/webkit/late_network_thread.h"
#include "tests/uikit/controls/webkit/web_host_fixture.h"

using namespace web_test;
namespace fs = std::filesystem;

namespace web_test {

int LoadPageUntil(const char* page, const char* want) {
  std::unique_ptr<WebHost> host = MakeHost(L"url=\"" + Utf8ToWideStr(page) + L"\"", 100,
                                           SOUI::CRect(0, 0, 100, 100), false, SOUI::CSize(100, 100));
  const std::wstring wanted = Utf8ToWideStr(want);
  if (!host || !VELMARIS_WAIT_FOR(Fragment(host->lastUrl) == wanted, 60000)) {
    fprintf(stderr, "the page came to \"%s\"\n", host ? WideToUtf8Str(Fragment(host->lastUrl)).c_str() : "");
    return 1;
  }
  host->DestroyWindow();
  return 0;
}

}  // namespace web_test

namespace {

constexpr int kStoreMs = 60000;

const char kWritePage[] =
    "<html><body><script>"
    "document.cookie = 'velmaris=' + location.search.substring(1) + '; max-age=3600; path=/';"
    "localStorage.setItem('velmaris', location.search.substring(1));"
    "location.hash = 'stored';"
    "</script></body></html>";
const char kReadPage[] =
    "<html><body><script>"
    "location.hash = 'read ' + document.cookie + ' ' + localStorage.getItem('velmaris');"
    "</script></body></html>";

class WebViewStorageTest : public WebViewTest {
 protected:
  // Loads a page in a window of its own and waits until its hash says `want`.
  void Expect(const std::string& url, const std::wstring& want) {
    WebHost* host = Open(L"url=\"" + Utf8ToWideStr(url) + L"\"");
    ASSERT_NE(host, nullptr);
    ASSERT_EVENTUALLY_WITHIN(Fragment(host->lastUrl) == want, kStoreMs) << WideToUtf8Str(Fragment(host->lastUrl));
  }

  // The second processes' home, to see that they write nothing there.
  static fs::path Home() {
    const fs::path home = fs::path(ProfileFolder()).parent_path() / "home";
    fs::create_directories(home);
    return home;
  }

  // This test program again, loading only the page with the profile given (and `variables`).
  int RunAgain(const fs::path& profile, const std::string& page, const std::string& want,
               std::vector<std::string> variables = {}) {
    variables.insert(variables.end(),
                     {"HOME=" + Home().string(), std::string(kProfileVariable) + "=" + profile.string(),
                      std::string(kPageVariable) + "=" + page, std::string(kWantVariable) + "=" + want});
    return RunThisProgram(variables);
  }
};

TEST_F(WebViewStorageTest, ACookieAndAStoredItemReachAnotherWindowAndTheNextRun) {
  const std::string write = ServePage("write.html", kWritePage);
  const std::string read = ServePage("read.html", kReadPage);
  Expect(write + "?here", L"stored");
  Expect(read, L"read velmaris=here here");

  // Two later runs on a profile of their own: one stores, the next reads what it stored.
  const fs::path later = fs::path(ProfileFolder()).parent_path() / "later" / "cookie";
  ASSERT_EQ(RunAgain(later, write + "?there", "stored"), 0);
  ASSERT_EQ(RunAgain(later, read, "read velmaris=there there"), 0);
  // All the engine keeps lies in the profile folder.
  EXPECT_EQ(fs::status(later).permissions(), fs::perms::owner_all);
  EXPECT_TRUE(fs::exists(later / "Cookies"));
  EXPECT_TRUE(fs::is_directory(later / "Local Storage"));
  // Qt's shaders for drawing are no web data.
  for (const auto& entry : fs::recursive_directory_iterator(Home()))
    if (entry.path().string().find("qtshadercache") == std::string::npos && entry.path() != Home() / ".cache")
      ADD_FAILURE() << entry.path();
}

// The engine writes its cookies to disk as its network thread tears the profile down; a run whose
// thread comes to that late, as on a loaded machine, still leaves the cookie its page set.
TEST_F(WebViewStorageTest, ACookieSetJustBeforeTheEndStaysWhenTheNetworkThreadIsLate) {
  const std::string write = ServePage("write.html", kWritePage);
  const std::string read = ServePage("read.html", kReadPage);
  const fs::path later = fs::path(ProfileFolder()).parent_path() / "late" / "cookie";
  ASSERT_EQ(RunAgain(later, write + "?late", "stored", {std::string(kLateNetworkVariable) + "=2000"}), 0);
  ASSERT_EQ(RunAgain(later, read, "read velmaris=late late"), 0);
}

}  // namespace
