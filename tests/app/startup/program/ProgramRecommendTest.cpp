// The recorded-file list's edit button of the real program opens the recommendation dialog, only
// one however often it is clicked: with advertisements on it shows the page the server gives for
// the one recommendation request, the window fitted to the page; with them off it shows its error
// page and the server is asked for nothing. Leaving the program never waits for the desktop's
// opener of an item the page asked to open.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/startup/program/file_list_fixture.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/support/XTestInput.h"

namespace {

using namespace program_test;

// The page's size and colour; the dialog's shadow is 7 px on every side, its error page 160
// square.
constexpr int kPageWidth = 420;
constexpr int kPageHeight = 120;
constexpr unsigned long kPageColour = 0x2A9D6F;
constexpr char kPageColourCss[] = "#2a9d6f";
constexpr int kShadow = 7;
constexpr int kErrorSide = 160;
// The recommendation page's path, which the advertisement area's page does not share.
constexpr char kRecommendPath[] = "Index/Ad/VideoAd?";
// The main window's bottom bar, where the advertisement area's page shows in a window of its own.
constexpr int kBottomBarHeight = 40;
// The time the desktop's opener of an item is given before it is left to itself: a leave that waited
// for the opener would take all of it. A third of it tells that fault from a slow, busy machine.
constexpr auto kOpenerTimeLimit = std::chrono::seconds(30);
constexpr auto kLeaveBound = kOpenerTimeLimit / 3;

// How many requests the server had for its page at `path`: all, or those for the recommendation.
int Requests(const std::string& path, bool recommendationOnly) {
  int count = 0;
  std::istringstream log(LocalHttpServer::Get().RequestLog());
  for (std::string line; std::getline(log, line);)
    if (line.rfind("- " + path, 0) == 0 && (!recommendationOnly || line.find(kRecommendPath) != std::string::npos))
      ++count;
  return count;
}

// The sizes of the program's shown windows, for a failure's message.
std::string ShownSizes() {
  std::ostringstream sizes;
  for (const auto& [window, shown] : ShownWindowsOfTheProgram())
    sizes << " " << shown.rect.right - shown.rect.left << "x" << shown.rect.bottom - shown.rect.top;
  return sizes.str();
}

// The places of the program's shown windows of this size.
std::vector<RECT> ShownOfSize(int width, int height) {
  std::vector<RECT> places;
  for (const auto& [window, shown] : ShownWindowsOfTheProgram())
    if (shown.rect.right - shown.rect.left == width && shown.rect.bottom - shown.rect.top == height)
      places.push_back(shown.rect);
  return places;
}

// How many windows the program shows besides the advertisement area's page, which comes whenever
// its page has loaded.
size_t ShownBesideTheAdArea(const RECT& main) {
  size_t count = 0;
  for (const auto& [window, shown] : ShownWindowsOfTheProgram())
    if (shown.rect.top < main.bottom - kBottomBarHeight || shown.rect.bottom > main.bottom) ++count;
  return count;
}

class RecommendFromTheList : public ProgramTest {
 protected:
  // Starts the program in folders under `root` (their environment given) with one recording listed
  // and the ad pages at `address`, and clicks the recording's edit button on the file-list page.
  void StartAndEdit(XTestInput& input, const fs::path& root, bool adsOn, const std::string& address,
                    const std::vector<std::string>& environment = {}) {
    run_.folders.emplace(root / "home", root / "runtime");
    run_.folders->environment = environment;
    ListRecording(*run_.folders, "meeting");
    std::ofstream(run_.folders->DataFolder() / "service.ini")
        << "[service]\nad_enabled=" << adsOn << "\nad_pages=" << address << "?to=\n";
    run_.folders->WriteSettings(kCloseLeaves);
    run_.pid = StartTracked(*run_.folders);
    ASSERT_GT(run_.pid, 0);
    run_.main = WaitForDrawnMainWindow(run_.rc);
    ASSERT_NE(run_.main, nullptr);
    ASSERT_TRUE(ShowFileListPage(input, run_.rc));
    const POINT edit = FirstRowButton(run_.rc, kEditButtonMiddle);
    input.Click(edit.x, edit.y);
  }
};

TEST_F(RecommendFromTheList, TheEditButtonOpensOneDialogOnTheServersPageWithAdsOnAndOnItsErrorPageUnaskedWithAdsOff) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  const fs::path page = fs::path(LocalHttpServer::Get().NewFolder()) / "recommend.html";
  std::ofstream(page) << "<html><body style='margin:0;width:" << kPageWidth << "px;height:" << kPageHeight
                      << "px;background:" << kPageColourCss << "'>recommended</body></html>";
  const std::string address = LocalHttpServer::Get().PageUrl(page.string());
  const std::string path = address.substr(address.find("/pages/"));
  const struct {
    const char* what;
    bool adsOn;
    int width, height;
  } cases[] = {
      {"ads_on", true, kPageWidth + 2 * kShadow, kPageHeight + 2 * kShadow},
      {"ads_off", false, kErrorSide + 2 * kShadow, kErrorSide + 2 * kShadow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = Requests(path, false);
    const int recommendationsBefore = Requests(path, true);
    ASSERT_NO_FATAL_FAILURE(StartAndEdit(input, scratch_ / c.what, c.adsOn, address));
    const POINT edit = FirstRowButton(run_.rc, kEditButtonMiddle);
    ASSERT_TRUE(Eventually([&] { return ShownOfSize(c.width, c.height).size() == 1; }, std::chrono::seconds(60)))
        << "no dialog of " << c.width << "x" << c.height << " among" << ShownSizes();
    if (c.adsOn) {
      const POINT middle = Middle(ShownOfSize(c.width, c.height).front());
      EXPECT_TRUE(Eventually([&] { return ScreenPixel(middle.x, middle.y) == kPageColour; }))
          << std::hex << ScreenPixel(middle.x, middle.y);
    }
    const size_t shown = ShownBesideTheAdArea(run_.rc);
    input.Click(edit.x, edit.y);
    // Time for a second dialog to come, were one to.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(ShownBesideTheAdArea(run_.rc), shown);
    EXPECT_EQ(ShownOfSize(c.width, c.height).size(), 1u) << ShownSizes();
    EXPECT_EQ(Requests(path, true) - recommendationsBefore, c.adsOn ? 1 : 0);
    if (!c.adsOn) {
      EXPECT_EQ(Requests(path, false), before);
    }
    EndTheRun();
  }
}

TEST_F(RecommendFromTheList, LeavingWhileAnItemsOpenerHangsEndsTheProgramAtOnce) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  // The page asks for an item as soon as it loads.
  const fs::path page = fs::path(LocalHttpServer::Get().NewFolder()) / "recommend-open.html";
  std::ofstream(page) << "<html><body style='margin:0;width:" << kPageWidth << "px;height:" << kPageHeight
                      << "px'><script>jsReommendDlg(1, 1, 'https://ads.example/item', 'a', 'b');</script></body></html>";
  const std::string address = LocalHttpServer::Get().PageUrl(page.string());
  // The desktop's opener notes the address, then hangs until the hold file goes.
  const fs::path bin = scratch_ / "bin";
  const fs::path opened = scratch_ / "opened";
  const fs::path hold = scratch_ / "hold";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\nwhile [ -e '"
                                  << hold.string() << "' ]; do sleep 0.05; done\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  std::ofstream(hold) << "";

  ASSERT_NO_FATAL_FAILURE(StartAndEdit(input, scratch_, true, address, {"PATH=" + bin.string() + ":" + getenv("PATH")}));
  ASSERT_TRUE(Eventually([&] { return ReadAll(opened) == "https://ads.example/item\n"; }, std::chrono::seconds(60)))
      << ReadAll(opened);

  const auto asked = std::chrono::steady_clock::now();
  ASSERT_EQ(kill(run_.pid, SIGTERM), 0);
  EXPECT_EQ(Ended(run_.pid), 0);
  const auto took = std::chrono::steady_clock::now() - asked;
  EXPECT_LT(took, kLeaveBound)
      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  EXPECT_TRUE(fs::exists(hold)) << "the opener was let go before the program ended";
  fs::remove(hold);
}

}  // namespace
