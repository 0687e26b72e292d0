// Makes the window kit ready for the program's resources (providers, named ids, UI definition,
// global definitions) and builds the largest layout compiled in; prints the time and resident
// memory of each, averaged over rounds, with the set-up undone between rounds.
//
// Usage: ui_resources [rounds]   (QT_QPA_PLATFORM=offscreen without a display)
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/startup/control_factories.h"
#include "bench/support/bench_measure.h"
#include "platform/kit/controls/registry/stock_controls.h"
#include "platform/kit/host/SApplication.h"
#include "platform/kit/host/SHostWnd.h"
#include "resources/uires.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

namespace {

// The layout with the most bytes: the most controls, near enough.
std::wstring LargestLayout(const SOUI::SApplication& app) {
  std::wstring largest;
  qsizetype size = -1;
  for (const wchar_t* address : kUiResAll) {
    const std::wstring a(address);
    if (a.rfind(L"LAYOUT:", 0) != 0 && a.rfind(L"LAYOUTGLOBAL:", 0) != 0) continue;
    const qsizetype n = app.GetRawBufferByAddress(a, L"LAYOUT").size();
    if (n > size) size = n, largest = a;
  }
  return largest;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
  auto* factory = new SOUI::IRenderFactory;
  SOUI::SApplication app(factory, nullptr, L"ClsVelmarisKorbLy", SOUI::SStockControlsRegister());
  factory->Release();
  RegisterControlFactories();

  double setupMs = 0, buildMs = 0;
  long setupKiB = 0, buildKiB = 0;
  std::wstring layout;
  for (int i = 0; i < rounds; ++i) {
    long before = bench::ResidentKiB();
    auto start = std::chrono::steady_clock::now();
    auto setup = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    setupMs += bench::MsSince(start);
    setupKiB += bench::ResidentKiB() - before;
    if (layout.empty()) layout = LargestLayout(app);

    before = bench::ResidentKiB();
    start = std::chrono::steady_clock::now();
    {
      SOUI::SHostWnd host(layout.c_str());
      if (!host.Create(nullptr, 0, 0, 0, 0)) {
        std::fprintf(stderr, "cannot build %ls\n", layout.c_str());
        return 1;
      }
      host.UpdateLayout();
      buildMs += bench::MsSince(start);
      buildKiB += bench::ResidentKiB() - before;
    }
    QApplication::processEvents();
    TearDownUiResources(std::move(setup));
  }
  std::printf("set-up of the user-interface resources: %8.3f ms, %6ld KiB resident growth (mean of %d)\n",
              setupMs / rounds, setupKiB / rounds, rounds);
  std::printf("building %ls: %8.3f ms, %6ld KiB resident growth (mean of %d)\n", layout.c_str(), buildMs / rounds,
              buildKiB / rounds, rounds);
  return 0;
}
