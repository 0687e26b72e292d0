// Prints the time from a web-view window's creation to its first local page loaded (the engine's
// first page, then a page in a second window), and the resident memory of the program and of the
// engine's processes with one and with four views showing a page. Needs an X display; as root the
// environment must turn the engine's sandbox off (scripts/test does).
#include <QApplication>
#include <QtTest/QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_measure.h"
#include "foundation/text/text_format.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "platform/webview/wke.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/platform/kit/memory_res_provider.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLoadLimitMs = 120000;
constexpr char kLayout[] =
    "<SOUI title=\"bench\" width=\"400\" height=\"300\"><root>"
    "<wkeWebkit name=\"web\" pos=\"0,0,-0,-0\"/></root></SOUI>";

// The resident memory of the processes below this one (the engine's), in KiB.
long EngineResidentKiB() {
  const std::string self = std::to_string(getpid());
  long total = 0;
  std::vector<std::string> parents{self};
  for (size_t i = 0; i < parents.size(); ++i) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::ifstream stat(entry.path() / "stat");
      std::string pid, name, state, parent;
      if (!(stat >> pid >> name >> state >> parent) || parent != parents[i]) continue;
      parents.push_back(pid);
      std::ifstream statm(entry.path() / "statm");
      long pages = 0, resident = 0;
      statm >> pages >> resident;
      total += resident * (sysconf(_SC_PAGESIZE) / 1024);
    }
  }
  return total;
}

struct PageWindow {
  std::unique_ptr<SOUI::SHostWnd> host;
  bool loaded = false;
};

// A shown window loading the page; false when it did not load in time.
bool OpenAndLoad(PageWindow& window, const std::wstring& url) {
  window.host = std::make_unique<SOUI::SHostWnd>(L"LAYOUT:bench_web");
  if (!window.host->Create(nullptr, 100, 100)) return false;
  auto* web = window.host->FindChildByName2<SOUI::SWkeWebkit>(L"web");
  if (!web) return false;
  web->subscribeEvent(SOUI::EventWkeNotify::EventID, [&window](SOUI::EventArgs* e) {
    if (static_cast<SOUI::EventWkeNotify*>(e)->code == SOUI::SWkeWebkit::kLoaded) window.loaded = true;
    return false;
  });
  window.host->ShowWindow(SW_SHOWNOACTIVATE);
  web->SetAttribute(L"url", url);
  return QTest::qWaitFor([&] { return window.loaded; }, kLoadLimitMs);
}

}  // namespace

int main(int argc, char** argv) {
  WkePrepareProcess();
  QApplication app(argc, argv);
  const fs::path folder = fs::temp_directory_path() / ("velmaris-bench-webview-" + std::to_string(getpid()));
  fs::create_directories(folder);
  int status = 0;
  {
    wkeSettings settings;
    settings.cookieFilePath = (folder / "cookie" / "cookie.dat").wstring();
    if (!wkeInitializeEx(&settings)) {
      std::fprintf(stderr, "the web engine does not start here\n");
      return 1;
    }
    kit_test::App()->TplRegisterFactory<SOUI::SWkeWebkit>();
    auto layouts = std::make_shared<kit_test::MemoryResProvider>();
    layouts->Add(L"LAYOUT", L"bench_web", kLayout);
    SOUI::SResProviderMgr::Current()->AddResProvider(layouts);
    std::ofstream(folder / "page.html") << "<html><body style='background:#4060a0'><h1>Velmaris</h1></body></html>";
    const std::wstring url = L"file://" + (folder / "page.html").wstring();

    const long programBefore = bench::ResidentKiB();
    std::vector<PageWindow> windows(4);
    for (size_t i = 0; i < windows.size() && status == 0; ++i) {
      const auto start = std::chrono::steady_clock::now();
      if (!OpenAndLoad(windows[i], url)) {
        std::fprintf(stderr, "page %zu did not load\n", i + 1);
        status = 1;
        break;
      }
      if (i == 0 || i == 1)
        std::printf("time to the %s local page: %.0f ms\n", i == 0 ? "first" : "second window's",
                    bench::MsSince(start));
      if (i == 0 || i == 3) {
        QTest::qWait(500);
        std::printf("resident memory with %zu view%s: program %ld KiB (+%ld), engine processes %ld KiB\n", i + 1,
                    i == 0 ? "" : "s", bench::ResidentKiB(), bench::ResidentKiB() - programBefore,
                    EngineResidentKiB());
      }
    }
    for (PageWindow& window : windows)
      if (window.host) window.host->DestroyWindow();
    windows.clear();
    wkeShutdown();
  }
  std::error_code error;
  fs::remove_all(folder, error);
  return status;
}
