// Opens the region dialog over every monitor and prints the time from its construction (which
// takes the still picture of the screens) to its first painted frame, and the resident memory it
// adds while it shows and after it is gone. Needs an X display; on the test server the dialog
// covers 3840 × 1080.
//
// Usage: region_dialog [rounds]
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/startup/control_factories.h"
#include "bench/support/bench_measure.h"
#include "dialogs/region/SDlgOptionCrop.h"
#include "dialogs/region/crop_monitors.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "platform/kit/controls/registry/stock_controls.h"
#include "platform/kit/host/SApplication.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

namespace {

// Ends the dialog once its first frame is painted, noting when that was and the memory then.
class FirstPaint : public QObject {
 public:
  FirstPaint(SOUI::SDlgOptionCrop& dialog, std::chrono::steady_clock::time_point start)
      : dialog_(dialog), start_(start) {
    dialog_.GetHostWidget()->installEventFilter(this);
  }
  ~FirstPaint() override { dialog_.GetHostWidget()->removeEventFilter(this); }

  double ms = -1;
  long residentKiB = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && ms < 0 && !pending_) {
      pending_ = true;
      // After the paint handler is done.
      QTimer::singleShot(0, this, [this] {
        ms = bench::MsSince(start_);
        residentKiB = bench::ResidentKiB();
        dialog_.EndDialog(SOUI::SDlgOptionCrop::kCancelled);
      });
    }
    return false;
  }

 private:
  SOUI::SDlgOptionCrop& dialog_;
  std::chrono::steady_clock::time_point start_;
  bool pending_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "region_dialog: needs an X display\n");
    return 1;
  }
  QApplication qt(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  auto* factory = new SOUI::IRenderFactory;
  SOUI::SApplication app(factory, nullptr, L"ClsVelmarisKorbLy", SOUI::SStockControlsRegister());
  factory->Release();
  RegisterControlFactories();
  auto setup = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  CObsEngine* engine = CObsEngine::GetInstance();
  engine->Init();
  {
    CObsRecTask task;
    task.AddSourceOfType(RecSrcMonitor);
    std::printf("region_dialog: %d rounds, construction to first painted frame\n", rounds);
    for (int i = 0; i < rounds; ++i) {
      const long before = bench::ResidentKiB();
      const auto start = std::chrono::steady_clock::now();
      double ms = -1;
      long shownKiB = 0;
      {
        SOUI::SDlgOptionCrop dialog(&task);
        FirstPaint watch(dialog, start);
        dialog.DoModal(nullptr);
        ms = watch.ms;
        shownKiB = watch.residentKiB - before;
      }
      QCoreApplication::processEvents();
      const RECT& bounds = GetCropBounds();
      std::printf("  round %d over %ldx%ld: first paint %.1f ms, resident +%ld KiB while shown, +%ld KiB after\n", i + 1,
                  static_cast<long>(bounds.right - bounds.left), static_cast<long>(bounds.bottom - bounds.top), ms,
                  shownKiB, bench::ResidentKiB() - before);
    }
  }
  engine->Uninit();
  CObsEngine::DeleteInstance();
  TearDownUiResources(std::move(setup));
  return 0;
}
