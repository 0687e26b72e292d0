#include "tests/ui/mainwnd/view/main_view_fixture.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/paths/app_folders.h"
#include "engine/output/IRecOutput.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/server_dpi.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "app/startup/control_factories.h"
#include "engine/canvas/CObsVideoHelper.h"
#include "foundation/text/text_convert.h"
#include "ui/camera/SDlgCamera.h"
#include "tests/uikit/uikit_test_app.h"
#include "velmaris_named_id_table/named_ids.h"

void MainViewOnEngine::SetUp() {
  EngineOnTestDisplay::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  static const bool registered = [] {
    uikit_test::App();
    RegisterControlFactories();
    return true;
  }();
  (void)registered;
  resources_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  SOUI::SApplication::getSingleton().SetRealWndHandler(&realWindows_);
  EnsureAppFolders();
  // Screen-sized canvases are composed by the software renderer: a low frame rate keeps up.
  CObsVideoHelper::GetInstance()->SetFrameRate(10);
  views_ = std::make_unique<PickingViews>();
  if (InAScaledRun()) SOUI::SLayoutSize::setDefUnit(SOUI::SLayoutSize::dp);
}

void MainViewOnEngine::TearDown() {
  DeleteCameraDlg();
  CBllMain::DeleteInstance();
  views_.reset();
  if (resources_) {
    SOUI::SApplication::getSingleton().SetRealWndHandler(nullptr);
    TearDownUiResources(std::move(resources_));
  }
  SOUI::SLayoutSize::setDefUnit(SOUI::SLayoutSize::px);
  EngineOnTestDisplay::TearDown();
}

CBllMain* MainViewOnEngine::Start(const std::function<void(CFileSetting&)>& adjust) {
  CBllMain* controller = CBllMain::GetInstance();
  CFileSetting& s = controller->setting;
  s.outDir = Utf8ToWideStr(outDir_.string());
  s.countdownOn = 0;
  s.microphoneOn = 0;
  s.systemSoundOn = 0;
  s.clickSoundOn = 0;
  s.hardwareEncoding = 0;
  s.windowChangeTipOn = 0;
  if (adjust) adjust(s);
  EXPECT_EQ(controller->Init(), 1);
  // Made hidden after the controller, as the start-up does.
  GetCameraDlg()->Create();
  if (QWidget* widget = Main()->GetNativeWidget()) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget->windowHandle()));
  }
  return controller;
}

CBllMain* MainViewOnEngine::StartToRecordTheLeftMonitor(const std::function<void(CFileSetting&)>& adjust) {
  CBllMain* controller = Start([&adjust](CFileSetting& s) {
    s.cursorOn = 0;
    s.showFloatingBar = 0;
    s.showToolBar = 0;
    if (adjust) adjust(s);
  });
  Main()->GetNativeWidget()->move(1920 + 100, 100);
  return controller;
}

std::filesystem::path MainViewOnEngine::RecordFor(int ms, const std::function<void()>& whileRecording) {
  constexpr int kWaitMs = 20000;
  if (Controller().StartOrPause() != 1) {
    ADD_FAILURE() << "the recording did not start";
    return {};
  }
  IRecOutput* output = Controller().record.curOutput;
  if (!VELMARIS_WAIT_FOR(output->HasState(IRecOutput::kStateActive), kWaitMs)) {
    ADD_FAILURE() << "the output never became active";
    return {};
  }
  if (whileRecording) whileRecording();
  QTest::qWait(ms);
  Controller().record.StartStop(false, false);
  std::filesystem::path file;
  const bool finished = VELMARIS_WAIT_FOR(!output->HasState(IRecOutput::kStateActive), kWaitMs) &&
                        VELMARIS_WAIT_FOR(([&] {
                                            if (!std::filesystem::is_directory(outDir_)) return false;
                                            for (const auto& f : std::filesystem::directory_iterator(outDir_))
                                              if (f.path().extension() == ".mp4") file = f.path();
                                            return !file.empty();
                                          }()),
                                          kWaitMs);
  if (!finished) ADD_FAILURE() << "no finished recording";
  return finished ? file : std::filesystem::path();
}
