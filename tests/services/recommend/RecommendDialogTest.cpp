// The recommendation dialog on the test X server with pages of the local test server: its page's
// items open through the advertisement module with their statuses shown in the page in order, the
// dialog closes from its page, a dialog opened again replays what is still running, the page is
// asked for with the user's escaped query, and a page that times out or has no address shows the
// error page.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <functional>
#include <memory>
#include <string>

#include <json/json.h>

#include "foundation/text/text_convert.h"
#include "platform/kit/controls/anim/SAnimateImgWnd.h"
#include "services/client/CServiceClient.h"
#include "services/recommend/CbllRecommend.h"
#include "services/recommend/SDlgRecommend.h"
#include "services/recommend/recommend_page.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/services/webdlg/web_dialog_fixture.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/XTestInput.h"
#include "tests/support/screen_grab.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/when_shown.h"
#include "tests/uikit/scoped_def_unit.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/controls/webkit/SWkeWebkit.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;
using webdlg_test::kPageMs;

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kUserId[] = L"id \"7\" & more";

// The page's buttons: side by side in a row, one per call.
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 40;
constexpr int kButtonTop = 0;
enum PageButton { kOpenButton = 0, kFileButton = 1, kCloseButton = 2, kNoActionButton = 3 };
constexpr const char* kButtonCalls[] = {
    "jsReommendDlg(1, 7, 'http://ads.example/item?id=7', 'a', 'b')",
    "jsReommendDlg(1, 8, 'file:///etc/passwd', 'a', 'b')",
    "jsReommendDlg(0, 0, '', '', '')",
    "jsReommendDlg(2, 0, '', '', '')",
};

// The page's size; under its buttons, from kBlankTop down, it is blank, and a click there is
// told to the collection kBlankClicks.
constexpr int kPageWidth = 420;
constexpr int kPageHeight = 120;
constexpr int kBlankTop = 60;
constexpr char kBlankClicks[] = "blank_clicks";

// The page notes every status and sends its notes to the collection "<log>" on request.
std::string RecommendPage(const std::string& log) {
  std::string page = "<html><body style='margin:0;width:" + std::to_string(kPageWidth) +
                     "px;height:" + std::to_string(kPageHeight) + "px'><script>var notes = [];"
                     "function adStatus(t) { notes.push(t); }"
                     "function sendNotes() { fetch('/collect/" + log + "?n=' + encodeURIComponent(notes.join('|'))); }"
                     "</script><div style='position:absolute;left:0;top:" + std::to_string(kBlankTop) +
                     "px;width:100%;bottom:0' onclick=\"fetch('/collect/" + kBlankClicks + "')\"></div>";
  int left = 0;
  for (const char* call : kButtonCalls) {
    page += "<button style='position:absolute;left:" + std::to_string(left) + "px;top:" + std::to_string(kButtonTop) +
            "px;width:" + std::to_string(kButtonWidth) + "px;height:" + std::to_string(kButtonHeight) +
            "px' onclick=\"" + call + "\">" + std::to_string(left / kButtonWidth) + "</button>";
    left += kButtonWidth;
  }
  return page + "</body></html>";
}

SDlgRecommend* OpenDialog() {
  CMgrDlgRecall* registry = CMgrDlgRecall::Instance();
  if (registry->IsDlgStackEmpty()) return nullptr;
  auto* dialog = dynamic_cast<SDlgRecommend*>(SNativeWnd::FromHwnd(registry->GetTopHwnd()));
  return dialog && dialog->IsWindowVisible() ? dialog : nullptr;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A page shows: neither the loading window nor the error page.
bool PageShown(SDlgRecommend& dlg) {
  SWindow* loading = dlg.FindChildByName(L"wnd_loading");
  SWindow* error = dlg.FindChildByName(L"wnd_error");
  return loading && error && !loading->IsVisible() && !error->IsVisible() && webdlg_test::WebView(dlg)->IsVisible();
}

// The recommendation page shows, the window fitted to it.
bool Loaded(SDlgRecommend& dlg) {
  SWkeWebkit* view = webdlg_test::WebView(dlg);
  return PageShown(dlg) && view->GetWindowRect().Width() == view->GetContentSize().cx &&
         view->GetContentSize().cx > 100;
}

// What the test server noted in the collection `log`.
Json::Value Collected(const std::string& log) {
  Json::Value all(Json::arrayValue);
  std::istringstream in(LocalHttpServer::Get().Collected(log));
  Json::parseFromStream(Json::CharReaderBuilder(), in, &all, nullptr);
  return all;
}

// Clicks the page's button `index` once the page takes clicks: a page just shown can lose the
// first clicks it is given, so its blank lower part is clicked until the page tells of one.
void ClickPage(SDlgRecommend& dlg, XTestInput& input, int index) {
  const QPoint blank = webdlg_test::OnPage(dlg, kPageWidth / 2, kBlankTop + (kPageHeight - kBlankTop) / 2);
  const Json::ArrayIndex told = Collected(kBlankClicks).size();
  for (int tries = 0;; ++tries) {
    ASSERT_LT(tries, 60) << "the page took no click";
    input.Click(blank.x(), blank.y());
    if (VELMARIS_WAIT_FOR(Collected(kBlankClicks).size() > told, 1000)) break;
  }
  const QPoint button = webdlg_test::OnPage(dlg, kButtonWidth * index + kButtonWidth / 2, kButtonTop + kButtonHeight / 2);
  input.Click(button.x(), button.y());
}

// Presses the page's button `index` from within the page, with no wait for the page to take
// clicks: the module gives up a held open after five seconds, and the held task must still run
// when the dialog has been closed, opened again and loaded.
void PressFromThePage(SDlgRecommend& dlg, int index) {
  const std::wstring script = L"document.querySelectorAll('button')[" + std::to_wstring(index) + L"].click()";
  wkeRunJSW(dlg.GetWebView(), script.c_str());
}

class RecommendDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    SApplication* app = uikit_test::App();
    app->TplRegisterFactory<SWkeWebkit>();
    app->TplRegisterFactory<SGifPlayer>();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    folder_ = LocalHttpServer::Get().NewFolder();
    // The desktop's opener notes its argument; while the hold file exists it waits.
    std::ofstream(fs::path(folder_) / "xdg-open")
        << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Opened() << "'\nwhile [ -e '" << Hold()
        << "' ]; do sleep 0.05; done\n";
    fs::permissions(fs::path(folder_) / "xdg-open", fs::perms::owner_all);
    path_ = getenv("PATH");
    setenv("PATH", (folder_ + ":" + path_).c_str(), 1);
  }
  void TearDown() override {
    SetServiceClient(nullptr);
    client_.reset();
    if (!path_.empty()) setenv("PATH", path_.c_str(), 1);
    if (setup_) TearDownUiResources(std::move(setup_));
  }

  // Ads on or off, the advertisement pages at the test server's page `page` (the page's path and
  // query following as one parameter) or at `base`, the server's origin trusted.
  void UseAds(bool on, const std::string& page, std::string base = "") {
    std::ofstream(fs::path(folder_) / page) << RecommendPage(page);
    if (base.empty()) base = LocalHttpServer::Get().PageUrl((fs::path(folder_) / page).string()) + "?to=";
    ServiceConfig config;
    config.adEnabled = on;
    config.userId = kUserId;
    config.addresses[kKeyAdPages] = Utf8ToWideStr(base);
    config.trustedOrigins.push_back(Utf8ToWideStr(webdlg_test::OriginOf(LocalHttpServer::Get().HttpUrl("/"))));
    SetServiceClient(nullptr);
    client_ = std::make_unique<CServiceClient>(config);
    SetServiceClient(client_.get());
  }
  std::string Opened() const { return (fs::path(folder_) / "opened").string(); }
  std::string Hold() const { return (fs::path(folder_) / "hold").string(); }

  // ShowRecommendDlg while `script` acts once the dialog shows; 100 when nothing ended it in time.
  int Run(CbllRecommend& recommend, const std::function<void(SDlgRecommend&, XTestInput&)>& script) {
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
      if (SDlgRecommend* dlg = OpenDialog()) dlg->EndDialog(100);
    });
    giveUp.start(2 * kPageMs);
    uikit_test::Later([&] { WhenOpen(script); });
    return recommend.ShowRecommendDlg();
  }
  // The page's notes, sent to the server on request.
  std::string Notes(SDlgRecommend& dlg, const std::string& log) {
    const Json::Value before = Collected(log);
    wkeRunJSW(dlg.GetWebView(), L"sendNotes()");
    Json::Value after;
    if (!VELMARIS_WAIT_FOR((after = Collected(log)).size() > before.size(), kPageMs)) return "(no notes)";
    return after[after.size() - 1]["query"]["n"].asString();
  }

 private:
  void WhenOpen(const std::function<void(SDlgRecommend&, XTestInput&)>& script) {
    SDlgRecommend* dlg = OpenDialog();
    if (!dlg) return uikit_test::Later([=, this] { WhenOpen(script); });
    ui_test::WhenShown(*dlg, [dlg, script] {
      XTestInput input;
      script(*dlg, input);
    });
  }

  // The tasks' statuses come to the user-interface thread through it.
  HandOffTarget handOff_;
  uikit_test::ScopedDefUnit unit_{SLayoutSize::dp};
  std::unique_ptr<UiResourceSetup> setup_;
  std::unique_ptr<CServiceClient> client_;
  std::string folder_;
  std::string path_;
};

// Closes the open dialog through its page.
void CloseFromPage(SDlgRecommend& dlg, XTestInput& input) { ClickPage(dlg, input, kCloseButton); }

TEST_F(RecommendDialog, ItemsOpenWithTheirStatusesShownInOrderAndThePageClosesTheDialog) {
  UseAds(true, "items.html");
  CbllRecommend recommend;
  const int result = Run(recommend, [&](SDlgRecommend& dlg, XTestInput& input) {
    ASSERT_EVENTUALLY_WITHIN(Loaded(dlg), kPageMs);
    EXPECT_EQ(recommend.ShowRecommendDlg(), 1);  // one at a time
    ClickPage(dlg, input, kOpenButton);
    std::string notes;
    ASSERT_TRUE(VELMARIS_WAIT_FOR((notes = Notes(dlg, "items.html")).find("finish") != std::string::npos, kPageMs));
    EXPECT_EQ(notes, "7;waiting|7;opening|7;opened|7;finish;打开成功");
    EXPECT_EQ(ReadFile(Opened()), "http://ads.example/item?id=7\n");

    ClickPage(dlg, input, kNoActionButton);
    ClickPage(dlg, input, kFileButton);
    ASSERT_TRUE(VELMARIS_WAIT_FOR((notes = Notes(dlg, "items.html")).find("8;finish") != std::string::npos, kPageMs));
    EXPECT_EQ(notes, "7;waiting|7;opening|7;opened|7;finish;打开成功|8;waiting|8;finish;打开失败");
    EXPECT_EQ(ReadFile(Opened()), "http://ads.example/item?id=7\n");
    CloseFromPage(dlg, input);
  });
  EXPECT_EQ(result, 2);
}

TEST_F(RecommendDialog, AReopenedDialogShowsWhatAHeldTaskLastSaidAndNothingOnceItEnded) {
  UseAds(true, "replay.html");
  std::ofstream(Hold()) << "";
  CbllRecommend recommend;
  EXPECT_EQ(Run(recommend,
                [&](SDlgRecommend& dlg, XTestInput&) {
                  ASSERT_EVENTUALLY_WITHIN(Loaded(dlg), kPageMs);
                  PressFromThePage(dlg, kOpenButton);
                  ASSERT_TRUE(VELMARIS_WAIT_FOR(Notes(dlg, "replay.html") == "7;waiting|7;opening", kPageMs));
                  PressFromThePage(dlg, kCloseButton);
                }),
            2);
  EXPECT_EQ(Run(recommend,
                [&](SDlgRecommend& dlg, XTestInput& input) {
                  ASSERT_EVENTUALLY_WITHIN(Loaded(dlg), kPageMs);
                  EXPECT_TRUE(VELMARIS_WAIT_FOR(Notes(dlg, "replay.html") == "7;opening", kPageMs));
                  fs::remove(Hold());
                  EXPECT_TRUE(VELMARIS_WAIT_FOR(
                      Notes(dlg, "replay.html") == "7;opening|7;opened|7;finish;打开成功", kPageMs));
                  CloseFromPage(dlg, input);
                }),
            2);
  EXPECT_EQ(Run(recommend,
                [&](SDlgRecommend& dlg, XTestInput& input) {
                  ASSERT_EVENTUALLY_WITHIN(Loaded(dlg), kPageMs);
                  EXPECT_EQ(Notes(dlg, "replay.html"), "");
                  CloseFromPage(dlg, input);
                }),
            2);
}

TEST_F(RecommendDialog, ThePageIsAskedForWithTheUsersEscapedQueryAndNotAtAllWithAdsOff) {
  LocalHttpServer& server = LocalHttpServer::Get();
  struct Case {
    bool adsOn;
    const char* collection;
  };
  for (const Case& c : {Case{true, "ask_on"}, Case{false, "ask_off"}}) {
    SCOPED_TRACE(c.collection);
    UseAds(c.adsOn, "unused.html", server.HttpUrl(std::string("/collect/") + c.collection + "?to="));
    CbllRecommend recommend;
    Run(recommend, [&](SDlgRecommend& dlg, XTestInput&) {
      if (c.adsOn) {
        ASSERT_EVENTUALLY_WITHIN(PageShown(dlg), kPageMs);
      } else {
        ASSERT_EVENTUALLY_WITHIN(dlg.FindChildByName(L"wnd_error")->IsVisible(), kPageMs);
      }
      dlg.Close();
    });
    Json::Value asked;
    std::istringstream in(server.Collected(c.collection));
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &asked, nullptr));
    if (!c.adsOn) {
      EXPECT_EQ(asked.size(), 0u);
      continue;
    }
    ASSERT_EQ(asked.size(), 1u);
    const std::string to = asked[0]["query"]["to"].asString();
    // The path goes under the base, one slash between them.
    const std::string path = "/" + WideToUtf8Str(kRecommendPagePath);
    ASSERT_EQ(to.rfind(path, 0), 0u) << to;
    Json::Value query;
    std::istringstream json(to.substr(path.size()));
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), json, &query, nullptr)) << to;
    EXPECT_EQ(query["u_id"].asString(), WideToUtf8Str(kUserId));
    EXPECT_EQ(query["theme"].asString(), "default");
    EXPECT_EQ(query["function_module"].asString(), "other");
    EXPECT_EQ(query["trigger_position"].asString(), "title");
    EXPECT_EQ(query["dev"].asString(), "soui");
  }
}

// The error card keeps a visible edge where no shadow is drawn (no compositor, a white page
// behind): a grey frame round its white face.
void ExpectFramed(SDlgRecommend& dlg, SWindow* card) {
  const SOUI::CRect rc = card->GetWindowRect();
  const QPoint at = dlg.GetNativeWidget()->mapToGlobal(QPoint(rc.left, rc.top));
  QImage face;
  ASSERT_EVENTUALLY((face = GrabScreen(RECT{at.x(), at.y(), at.x() + rc.Width(), at.y() + rc.Height()}),
                     !face.isNull() && qGray(face.pixel(rc.Width() / 2, 4)) > 240));
  const int middle = rc.Height() / 2;
  for (const QPoint edge : {QPoint(0, middle), QPoint(rc.Width() - 1, middle), QPoint(rc.Width() / 2, 0),
                            QPoint(rc.Width() / 2, rc.Height() - 1)})
    EXPECT_LT(qGray(face.pixel(edge)), 235) << edge.x() << "," << edge.y() << " is not framed";
}

TEST_F(RecommendDialog, APageThatTimesOutShowsTheFramedErrorPageAndRefreshLoadsItAgain) {
  LocalHttpServer& server = LocalHttpServer::Get();
  SWkeWebkit::SetLoadTimeLimit(1500);
  server.Hold("late");
  UseAds(true, "late.html", server.HttpUrl("/collect/late?to="));
  CbllRecommend recommend;
  Run(recommend, [&](SDlgRecommend& dlg, XTestInput& input) {
    ASSERT_EVENTUALLY_WITHIN(dlg.FindChildByName(L"wnd_error")->IsVisible(), kPageMs);
    EXPECT_FALSE(dlg.FindChildByName(L"wnd_loading")->IsVisible());
    ExpectFramed(dlg, dlg.FindChildByName(L"wnd_error"));
    // The service answers again.
    server.Release("late");
    SWkeWebkit::SetLoadTimeLimit(31000);
    const QPoint refresh = webdlg_test::CentreOf(dlg, dlg.FindChildByName(L"btn_flush"));
    input.Click(refresh.x(), refresh.y());
    ASSERT_EVENTUALLY_WITHIN(PageShown(dlg), kPageMs);
    dlg.Close();
  });
}

}  // namespace
