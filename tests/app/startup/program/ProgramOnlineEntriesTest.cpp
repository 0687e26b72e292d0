// The caption menu's online entries and the bottom bar's links of the real program, used with the
// pointer: the pages they hand to the desktop's opener (a script noting them), the update check
// from the menu and at start-up with the updater beside the program, and the program without any
// service configured.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/support/XTestInput.h"
#include "tests/support/recording_opener.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

// Closing asks first: a leave that shows no question proves it went the updater's way.
constexpr char kCloseAsks[] = "[window]\nwindow_close_tip=1\nwindow_close_type=1\n";
// The caption menu's rows, top down.
enum MenuRow { kTutorial = 0, kCheckUpdate = 1, kFeedback = 2, kAbout = 3 };
// The bottom bar's links, 40 px high at the window's bottom: their centres from the left edge.
constexpr int kWebSiteX = 44;
constexpr int kCustomerX = 112;
constexpr int kBarMiddle = 20;
// The web dialogs' error page: 160 square inside a 7-pixel shadow, its close button 16 square 24
// from its right edge and 8 from its top, its "刷新" in the link colour.
constexpr int kErrorWindowSide = 160 + 2 * 7;
constexpr POINT kErrorCloseFromTopRight{-7 - 24 + 8, 7 + 8 + 8};
constexpr unsigned long kLinkColour = 0xFF7A1A;
// The links' row below the page's middle, where the loading window has only grey text.
constexpr std::pair<int, int> kLinkRowFromMiddle{8, 22};

// A loopback address nothing listens on: a port the system handed out, closed again.
std::string RefusedAddress() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/about";
}

bool NearColour(unsigned long rgb, unsigned long expected) {
  for (int shift : {0, 8, 16}) {
    const long a = static_cast<long>((rgb >> shift) & 0xFF), b = static_cast<long>((expected >> shift) & 0xFF);
    if (std::labs(a - b) > 24) return false;
  }
  return true;
}

// The error page's links drawn: its link row in the link colour.
bool LinksDrawn(const RECT& page) {
  const POINT middle = Middle(page);
  const std::vector<unsigned long> pixels = ScreenArea(
      RECT{middle.x - 40, middle.y + kLinkRowFromMiddle.first, middle.x + 40, middle.y + kLinkRowFromMiddle.second});
  return std::any_of(pixels.begin(), pixels.end(), [](unsigned long p) { return NearColour(p, kLinkColour); });
}

class OnlineEntries : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(input_.IsReady());
    input_.MovePointer(3800, 1000);
    folder_ = LocalHttpServer::Get().NewFolder();
    opener_.emplace(folder_);
  }

  // The version record the local server serves; `force` marks a forced update.
  std::string ServeRecord(const std::string& version, bool force = false) {
    const fs::path record = fs::path(folder_) / "version.json";
    std::ofstream(record.string() + ".part") << "{\"version\":\"" << version << "\",\"ForceUpdate\":" << (force ? 1 : 0)
                                             << "}";
    fs::rename(record.string() + ".part", record);
    return LocalHttpServer::Get().PageUrl(record.string());
  }
  // Started with the data folder's "service.ini" and settings, the opener first on PATH; its main
  // window is found, not waited for drawn (a check at start-up may hold it under a box).
  void StartWith(const std::string& serviceIni, const char* settings) {
    run_.folders.emplace(scratch_ / "home", scratch_ / "runtime");
    fs::create_directories(run_.folders->DataFolder());
    std::ofstream(run_.folders->DataFolder() / "service.ini") << "[service]\n" << serviceIni;
    run_.folders->WriteSettings(settings);
    run_.folders->environment.push_back(opener_->PathVariable());
    run_.pid = StartTracked(*run_.folders);
    ASSERT_GT(run_.pid, 0);
  }
  void WaitDrawn() {
    run_.main = WaitForDrawnMainWindow(run_.rc);
    ASSERT_NE(run_.main, nullptr);
  }
  void ChooseFromMenu(MenuRow row) {
    const POINT button = MenuButton(run_.rc);
    input_.Click(button.x, button.y);
    std::optional<RECT> menu;
    ASSERT_TRUE(Eventually([&] { return (menu = ShownMenu()).has_value(); })) << "the menu did not open";
    input_.Click(menu->left + 40, menu->top + kMenuFrame + row * kMenuRowHeight + kMenuRowHeight / 2);
    input_.MovePointer(3800, 1000);
    // A click while it closes would only close it again.
    ASSERT_TRUE(Eventually([&] { return !ShownMenu().has_value(); })) << "the menu stayed open";
  }
  // The web dialog's error page when it shows.
  static std::optional<RECT> ShownErrorPage() {
    for (const RECT& r : TopLevelRects())
      if (r.right - r.left == kErrorWindowSide && r.bottom - r.top == kErrorWindowSide) return r;
    return std::nullopt;
  }
  // The caption menu as a pop-up 10 px under its button.
  std::optional<RECT> ShownMenu() const {
    for (const auto& [window, shown] : ShownWindowsOfTheProgram())
      if (shown.placedByItself && shown.rect.top == run_.rc.top + 28 + 10) return shown.rect;
    return std::nullopt;
  }
  void ClickBar(int x) { input_.Click(run_.rc.left + x, run_.rc.bottom - kBarMiddle); }
  // Waits for the program's box and clicks its first button.
  void AnswerBoxWithItsFirstButton() {
    HWND box = nullptr;
    ASSERT_TRUE(Eventually([&] { return (box = FindBox()) != nullptr && IsWindowVisible(box); })) << "no box came";
    RECT boxRect{};
    ASSERT_TRUE(GetWindowRect(box, &boxRect));
    const POINT ok = BoxOkButton(boxRect);
    input_.Click(ok.x, ok.y);
    input_.MovePointer(3800, 1000);
  }
  // The opener noted `count` addresses, and after a while still those.
  std::vector<std::string> OpenedOnceSettled(size_t count) {
    Eventually([&] { return opener_->Opened().size() >= count; });
    return opener_->Opened();
  }

  XTestInput input_;
  std::string folder_;
  std::optional<RecordingOpener> opener_;
};

TEST_F(OnlineEntries, MenuAndBarPagesReachTheOpenerAndTheMenusUpdateCheckLeavesWithoutTheCloseTip) {
  const std::string tutorial = LocalHttpServer::Get().HttpUrl("/tutorial");
  const std::string feedback = LocalHttpServer::Get().HttpUrl("/feedback");
  const std::string site = LocalHttpServer::Get().HttpUrl("/site");
  const std::string service = LocalHttpServer::Get().HttpUrl("/service");
  const std::string webApp = LocalHttpServer::Get().HttpUrl("/app/");
  ASSERT_NO_FATAL_FAILURE(StartWith("jcurl=" + tutorial + "\nsqurl=" + feedback + "\nweb_app=" + webApp +
                                        "\nweb_site=" + site + "\nservice_page=" + service +
                                        "\nversion_url=" + ServeRecord("404") + "\nupdate_check_enabled=1\n",
                                    kCloseAsks));
  ASSERT_NO_FATAL_FAILURE(WaitDrawn());

  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kTutorial));
  EXPECT_EQ(OpenedOnceSettled(1), std::vector<std::string>{tutorial});
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kFeedback));
  EXPECT_EQ(OpenedOnceSettled(2), (std::vector<std::string>{tutorial, feedback}));
  ClickBar(kWebSiteX);
  EXPECT_EQ(OpenedOnceSettled(3).back(), site);
  ClickBar(kCustomerX);
  EXPECT_EQ(OpenedOnceSettled(4).back(), service + "?source=pc_button");

  // Current: told so, and the program goes on.
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kCheckUpdate));
  ASSERT_NO_FATAL_FAILURE(AnswerBoxWithItsFirstButton());
  ASSERT_TRUE(Eventually([] { return FindBox() == nullptr; }));
  EXPECT_EQ(kill(run_.pid, 0), 0);

  // Newer since: "更新" starts the updater, which opens the web application once the program is gone.
  ServeRecord("405");
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kCheckUpdate));
  ASSERT_NO_FATAL_FAILURE(AnswerBoxWithItsFirstButton());
  EXPECT_EQ(Ended(run_.pid), 0) << "the program did not leave by itself";
  const std::vector<std::string> opened = OpenedOnceSettled(5);
  ASSERT_EQ(opened.size(), 5u);
  EXPECT_EQ(opened[4].rfind(webApp, 0), 0u) << opened[4];
}

TEST_F(OnlineEntries, AForcedNewerVersionAtStartUpClosesTheProgramOnceItsMainWindowShows) {
  const std::string webApp = LocalHttpServer::Get().HttpUrl("/app/");
  ASSERT_NO_FATAL_FAILURE(StartWith("web_app=" + webApp + "\nversion_url=" + ServeRecord("405", true) +
                                        "\nupdate_check_enabled=1\n",
                                    kCloseAsks));
  ASSERT_NE(WaitForWindow(kTitle, kClass, kStartTimeoutMs), nullptr);
  ASSERT_NO_FATAL_FAILURE(AnswerBoxWithItsFirstButton());
  EXPECT_EQ(Ended(run_.pid), 0);
  EXPECT_EQ(OpenedOnceSettled(1).size(), 1u);
}

// A forced release the program cannot update to: no web application to hand the updater.
TEST_F(OnlineEntries, AForcedNewerVersionWithoutAWebApplicationKeepsTheProgramRunningAndSaysWhy) {
  ASSERT_NO_FATAL_FAILURE(StartWith("version_url=" + ServeRecord("405", true) + "\nupdate_check_enabled=1\n",
                                    kCloseAsks));
  ASSERT_NE(WaitForWindow(kTitle, kClass, kStartTimeoutMs), nullptr);
  ASSERT_NO_FATAL_FAILURE(AnswerBoxWithItsFirstButton());
  ASSERT_TRUE(Eventually([] { return FindBox() == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(WaitDrawn());
  // Asked again from the menu: the same answer, and the program stays.
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kCheckUpdate));
  ASSERT_NO_FATAL_FAILURE(AnswerBoxWithItsFirstButton());
  ASSERT_TRUE(Eventually([] { return FindBox() == nullptr; }));
  EXPECT_EQ(kill(run_.pid, 0), 0) << "the program left";
  EXPECT_TRUE(opener_->Opened().empty());
  EndTheRun();
}

// As shipped: update checks off. The menu's check still answers, and nothing is asked of a server.
TEST_F(OnlineEntries, WithUpdateChecksOffTheMenusCheckSaysSo) {
  const std::string record = ServeRecord("405", true);
  ASSERT_NO_FATAL_FAILURE(StartWith("version_url=" + record + "\nweb_app=" + LocalHttpServer::Get().HttpUrl("/app/") +
                                        "\n",
                                    kCloseLeaves));
  ASSERT_NO_FATAL_FAILURE(WaitDrawn());
  EXPECT_EQ(FindBox(), nullptr) << "the start-up check is silent";
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kCheckUpdate));
  ASSERT_NO_FATAL_FAILURE(AnswerBoxWithItsFirstButton());
  ASSERT_TRUE(Eventually([] { return FindBox() == nullptr; }));
  EXPECT_EQ(kill(run_.pid, 0), 0);
  EXPECT_EQ(LocalHttpServer::Get().RequestLog().find(record.substr(record.find("/pages/"))), std::string::npos);
  EndTheRun();
}

TEST_F(OnlineEntries, TheAboutItemShowsTheAboutPageOfTheLocalServerInTheWebDialog) {
  const fs::path page = fs::path(folder_) / "about.html";
  std::ofstream(page) << "<html><body style=\"width:300px;height:200px\">about</body></html>";
  const std::string about = LocalHttpServer::Get().PageUrl(page.string());
  ASSERT_NO_FATAL_FAILURE(StartWith("about_page=" + about + "\n", kCloseLeaves));
  ASSERT_NO_FATAL_FAILURE(WaitDrawn());
  const size_t windows = ShownWindowsOfTheProgram().size();
  const std::string path = about.substr(about.find("/pages/"));
  const auto requested = [&] {
    std::istringstream log(LocalHttpServer::Get().RequestLog());
    for (std::string line; std::getline(log, line);)
      if (line == "- " + path) return true;
    return false;
  };
  EXPECT_FALSE(requested());
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kAbout));
  EXPECT_TRUE(Eventually([&] { return requested(); }, std::chrono::seconds(60))) << "the about page was not asked for";
  EXPECT_TRUE(Eventually([&] { return ShownWindowsOfTheProgram().size() > windows; })) << "no dialog showed";
  EndTheRun();
}

// "关于我们" without an about page, and with one whose address refuses the connection, under a
// window manager and without one: the error page with its "刷新", closed by its close button and
// by Escape; the main window answers after.
TEST_F(OnlineEntries, AboutWithoutAPageOrWithARefusedAddressShowsTheErrorPageClosedByMouseAndEscape) {
  const struct {
    const char* what;
    std::string serviceIni;
    bool underAManager;
  } cases[] = {{"no_page", "", false},
               {"refused", "about_page=" + RefusedAddress() + "\n", false},
               {"no_page_managed", "", true},
               {"refused_managed", "about_page=" + RefusedAddress() + "\n", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<WindowManagerRun> manager;
    if (c.underAManager) {
      ASSERT_TRUE(manager.emplace().running());
    }
    ASSERT_NO_FATAL_FAILURE(StartWith(c.serviceIni, kCloseLeaves));
    ASSERT_NO_FATAL_FAILURE(WaitDrawn());
    for (const bool byEscape : {false, true}) {
      SCOPED_TRACE(byEscape ? "Escape" : "close button");
      ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kAbout));
      std::optional<RECT> page;
      ASSERT_TRUE(Eventually([&] { return (page = ShownErrorPage()).has_value(); }, std::chrono::seconds(60)))
          << "no error page";
      // A page that failed to load grows from the loading window in place and is centred after;
      // a window manager carries out the move later: its place is read again until it has come
      // to rest over the main window, its links drawn there.
      EXPECT_TRUE(Eventually([&] {
        if (const std::optional<RECT> now = ShownErrorPage()) page = now;
        const POINT middle = Middle(*page), over = Middle(run_.rc);
        return middle.x == over.x && middle.y == over.y && LinksDrawn(*page);
      })) << "no link drawn on the error page centred over the main window; last at " << page->left << ","
          << page->top;
      if (byEscape) {
        input_.Key(XK_Escape);
      } else {
        input_.Click(page->right + kErrorCloseFromTopRight.x, page->top + kErrorCloseFromTopRight.y);
      }
      ASSERT_TRUE(Eventually([&] { return !ShownErrorPage().has_value(); }))
          << "the error page stayed; clicked it at " << page->left << "," << page->top << "; "
          << DescribeWindowsAt(page->right + kErrorCloseFromTopRight.x, page->top + kErrorCloseFromTopRight.y);
    }
    // The main window takes clicks again: its menu opens.
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kTutorial));
    EndTheRun();
  }
}

// Update checks on but no address anywhere, as a machine without network sees it.
TEST_F(OnlineEntries, WithNothingConfiguredItRecordsAndItsLinksAndMenuOpenNothingAndHangNothing) {
  ASSERT_NO_FATAL_FAILURE(StartWith("update_check_enabled=1\n", kCloseLeaves));
  ASSERT_NO_FATAL_FAILURE(WaitDrawn());
  EXPECT_EQ(FindBox(), nullptr) << "the start-up check is silent";
  const fs::path file = StartRecording(input_, *run_.folders, run_.rc);
  ASSERT_FALSE(file.empty());

  ClickBar(kWebSiteX);
  ClickBar(kCustomerX);
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kTutorial));
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kFeedback));
  // The menu's check says that it failed; answering it shows the program still answers.
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kCheckUpdate));
  ASSERT_NO_FATAL_FAILURE(AnswerBoxWithItsFirstButton());
  ASSERT_TRUE(Eventually([] { return FindBox() == nullptr; }));
  EXPECT_TRUE(opener_->Opened().empty());
  const POINT stop = StopButton(run_.rc);
  input_.Click(stop.x, stop.y);
  EXPECT_TRUE(Eventually([&] { return IsListed(*run_.folders, file); }, std::chrono::seconds(60)));
  EndTheRun();
}

}  // namespace
