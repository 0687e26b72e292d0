#pragma once
// The program's main window on the real engine on the test X server, as the start-up makes it:
// the kit with the program's controls and resources, the preview's real-window handler, the
// program's record views (with a window picker the test scripts) and the controller on settings of
// a scratch home, initialised. Everything goes again after each test.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controller/CBllMain.h"
#include "engine/preview/player/CRealwndMgr.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "ui/mainwnd/MainViews.h"
#include "ui/mainwnd/SDlgMain.h"
#include "uikit/resources/ui_resources_setup.h"

// The program's views, with the window picker answering what the test set (or the real one when
// the test asks for it), the questions noted
// (their first lines) and answered OK without a box, and the settings dialog counted and standing
// in for the user's changes unless the test asks for the real one.
class PickingViews : public MainViews {
 public:
  int ShowMessage(const std::wstring&, const std::wstring& line1, const std::wstring&, const std::wstring&,
                  const std::wstring&) override {
    messages.push_back(line1);
    return 1;
  }
  int RunSelWindow(CaptureWindowInfo& chosen) override {
    if (realPicker) return MainViews::RunSelWindow(chosen);
    if (pickerResult == 101) chosen = picked;
    return pickerResult;
  }
  int RunOptionApp() override {
    ++optionAppRuns;
    if (realOptionApp) return optionAppResult = MainViews::RunOptionApp();
    if (duringOptionApp) duringOptionApp();
    return 1;
  }
  bool realPicker = false;
  bool realOptionApp = false;
  int optionAppResult = 0;
  int pickerResult = 100;
  CaptureWindowInfo picked{};
  std::vector<std::wstring> messages;
  int optionAppRuns = 0;
  std::function<void()> duringOptionApp;
};

class MainViewOnEngine : public EngineOnTestDisplay {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The controller on the test settings (`adjust` applied), initialised, its main window shown.
  CBllMain* Start(const std::function<void(CFileSetting&)>& adjust = {});
  // Started for a recording of the left monitor that shows nothing of the program: no pointer, no
  // floating or tool bar, and the main window moved to the right monitor.
  CBllMain* StartToRecordTheLeftMonitor(const std::function<void(CFileSetting&)>& adjust = {});
  static CBllMain& Controller() { return *CBllMain::GetInstance(); }
  static SOUI::SDlgMain* Main() { return GetMainDlg(); }
  template <class T = SOUI::SWindow>
  static T* Control(const wchar_t* name) {
    return Main()->FindChildByName2<T>(name);
  }
  // Records through the controller (running `whileRecording` once the output is active, then
  // waiting `ms`) and answers the finished MP4; empty (with the test failed) when the recording did
  // not start, end or leave a file in time.
  std::filesystem::path RecordFor(int ms, const std::function<void()>& whileRecording = {});
  // The main view shown again for the controller's mode and settings.
  static void Refresh() { Main()->SelectMode(Controller().record.modes, Controller().setting); }

  ScratchHome home_;
  std::filesystem::path outDir_ = home_.Root() / "videos";
  std::unique_ptr<UiResourceSetup> resources_;
  CRealwndMgr realWindows_;
  std::unique_ptr<PickingViews> views_;
};
