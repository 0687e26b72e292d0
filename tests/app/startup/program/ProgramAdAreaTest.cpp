// The real main window with advertisements on, the module beside the program and the ad page on
// the local server: the window and its live preview are drawn as with advertisements off, and the
// page shows exactly over the bottom bar's ad area, also once the window has moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/look_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/foundation/http/server/LocalHttpServer.h"

namespace {

using namespace program_test;

constexpr unsigned long kAdPageColour = 0xC03070;
constexpr char kAdPage[] = "<html><body style=\"margin:0;background:#C03070\"></body></html>";
// The bottom bar, 40 high at the window's bottom: its ad area runs from the end of the
// customer-service link to the version box, 126 wide at the right edge.
constexpr int kBarHeight = 40;
constexpr int kAdAreaLeft = 136;
constexpr int kVersionBoxWidth = 126;
// The recording page's controls end where the preview starts.
constexpr int kPreviewLeft = 420;

// The rectangle of the screen in `area` where it shows the page's colour; empty when nowhere.
RECT PageShownIn(const RECT& area) {
  const std::vector<unsigned long> pixels = ScreenArea(area);
  const LONG width = area.right - area.left;
  RECT shown{area.right, area.bottom, area.left, area.top};
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] != kAdPageColour) continue;
    const LONG x = area.left + static_cast<LONG>(i) % width, y = area.top + static_cast<LONG>(i) / width;
    shown = RECT{std::min(shown.left, x), std::min(shown.top, y), std::max(shown.right, x + 1), std::max(shown.bottom, y + 1)};
  }
  return shown.right > shown.left ? shown : RECT{};
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class AdArea : public LookTest {
 protected:
  // Advertisements on in the data folder's service configuration, their page served.
  void ServeAds() {
    const std::string folder = LocalHttpServer::Get().NewFolder();
    fs::create_directories(fs::path(folder) / "Index/Ad");
    std::ofstream(fs::path(folder) / "Index/Ad/newClientAd") << kAdPage;
    const Folders folders(scratch_ / "home", scratch_ / "runtime");
    fs::create_directories(folders.DataFolder());
    std::ofstream(folders.DataFolder() / "service.ini")
        << "[service]\nad_enabled=1\nad_pages=" << LocalHttpServer::Get().PageUrl(folder) << "/\n";
  }
  // The page's colour in the bottom bar exactly over the ad area.
  bool PageFillsTheAdArea(RECT& shown) const {
    shown = PageShownIn(RECT{rc_.left, rc_.bottom - kBarHeight, rc_.right, rc_.bottom});
    return shown.left == rc_.left + kAdAreaLeft && shown.right == rc_.right - kVersionBoxWidth &&
           shown.top == rc_.bottom - kBarHeight && shown.bottom == rc_.bottom;
  }
};

TEST_F(AdArea, TheWindowAndItsPreviewDrawAsWithoutAdsAndThePageShowsOverTheAreaFollowingTheWindow) {
  ServeAds();
  ASSERT_NO_FATAL_FAILURE(StartOnTheRightMonitor());
  const int width = rc_.right - rc_.left, height = rc_.bottom - rc_.top;
  ExpectGolden(rc_, "main_window.png", [width, height](int x, int y) {
    return !InSizeText(x, y, width) &&
           !(y >= height - kBarHeight && x >= kAdAreaLeft && x < width - kVersionBoxWidth);
  });
  RECT shown{};
  EXPECT_TRUE(Eventually([&] { return PageFillsTheAdArea(shown); }, std::chrono::seconds(60)))
      << "the page shows at " << Describe(shown) << " in the window at " << Describe(rc_);

  // The preview is live: it follows what the left-hand monitor shows.
  constexpr unsigned long kRepainted = 0x40C0A0;
  RepaintTheLeftMonitor(kRepainted);
  const POINT preview{rc_.left + (kPreviewLeft + width) / 2, rc_.top + (kPagesTop + height - kBarHeight) / 2};
  EXPECT_TRUE(Eventually([&] { return ScreenPixel(preview.x, preview.y) == kRepainted; }, std::chrono::seconds(30)))
      << "the preview still shows " << std::hex << ScreenPixel(preview.x, preview.y);

  const RECT before = rc_;
  MoveWindowOnTheServer(main_, before.left - 150, before.top + 120);
  ASSERT_TRUE(Eventually([&] { return GetWindowRect(main_, &rc_) && rc_.left == before.left - 150; }));
  EXPECT_TRUE(Eventually([&] { return PageFillsTheAdArea(shown); }, std::chrono::seconds(30)))
      << "the page shows at " << Describe(shown) << " in the window moved to " << Describe(rc_);
  EndTheRun();
}

}  // namespace
