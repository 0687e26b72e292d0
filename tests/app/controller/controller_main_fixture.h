#pragma once
// The controller as the program runs it: made through its singleton on the test settings and
// initialised with the test main window, driven through the recording helpers, left through the
// kit's loop with that main window, deleted at the end of each test.
#include <QTimer>

#include <filesystem>
#include <functional>

#include "app/controller/CBllMain.h"
#include "engine/output/IRecOutput.h"
#include "foundation/text/text_convert.h"
#include "platform/kit/host/SApplication.h"
#include "tests/app/controller/controller_fixture.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/HandOffTarget.h"

inline std::filesystem::path PathOf(const std::wstring& path) { return WideToUtf8Str(path); }

class ControllerMain : public ControllerOnEngine {
 protected:
  void SetUp() override {
    ControllerOnEngine::SetUp();
    if (IsSkipped()) return;
    kit_test::App();
  }
  void TearDown() override {
    CBllMain::DeleteInstance();
    ControllerOnEngine::TearDown();
  }
  CBllRecord& Recording() override { return CBllMain::GetInstance()->record; }

  // A new controller on the test settings (with `adjust` applied) after its Init.
  CBllMain* NewController(const std::function<void(CFileSetting&)>& adjust = {}) {
    CBllMain::DeleteInstance();
    CBllMain* controller = CBllMain::GetInstance();
    ApplyTestSettings(controller->setting);
    controller->setting.videoResolution = 1;  // 480 x 360
    if (adjust) adjust(controller->setting);
    EXPECT_EQ(controller->Init(), 1);
    return controller;
  }
  // Starts the current mode; false when it did not start or never became active.
  bool StartAndWaitUntilActive() {
    if (Recording().StartStop(true, false) != 1) return false;
    IRecOutput* output = Recording().curOutput;
    return PumpUntil([&] { return output->HasState(IRecOutput::kStateActive); });
  }
  // Runs the kit's loop with the main window as the start-up does; false when it had to be cut
  // off (the main window was never destroyed).
  bool RunLoopUntilMainWindowGoes() {
    TestMainWindow* main = views_.MainWindow();
    if (!main) return false;
    // A fail-safe only: a loop that never ends is the fault under test.
    bool cutOff = false;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
      cutOff = true;
      main->DestroyWindow();
    });
    giveUp.start(120000);
    SOUI::SApplication::getSingleton().Run(main->m_hWnd);
    return !cutOff;
  }
};
