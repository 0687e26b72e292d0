#include "app/startup/program/win_main.h"

#include <QTimer>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/controller/CBllMain.h"
#include "app/controller/end_action.h"
#include "app/controller/app_messages.h"
#include "app/controller/apply_current_mode.h"
#include "app/paths/app_folders.h"
#include "app/startup/CSplashPipe.h"
#include "app/startup/control_factories.h"
#include "app/startup/direct3d_check.h"
#include "app/startup/webview/web_view_startup.h"
#include "app/startup/window_capture_module.h"
#include "app/system/single_instance.h"
#include "engine/core/CObsCore.h"
#include "engine/core/CoreVideoParam.h"
#include "engine/output/IRecOutput.h"
#include "engine/preview/player/CRealwndMgr.h"
#include "engine/singleton/CObsEngine.h"
#include "foundation/text/text_convert.h"
#include "platform/kit/controls/registry/stock_controls.h"
#include "platform/kit/host/SApplication.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "platform/kit/menu/SMenuEx.h"
#include "platform/session/session_end_watch.h"
#include "platform/session/system_end_watch.h"
#include "platform/signals/display_loss.h"
#include "platform/signals/termination_signals.h"
#include "platform/webview/wke.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/dialogs/message_box.h"
#include "platform/win32/shell/files.h"
#include "services/client/CServiceClient.h"
#include "services/crash/crash_catcher_startup.h"
#include "ui/camera/SDlgCamera.h"
#include "ui/flash/SDlgShinig.h"
#include "ui/mainwnd/MainViews.h"
#include "uikit/components/SComMgr.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

namespace {

constexpr wchar_t kWndClassName[] = L"ClsVelmarisKorbLy";
constexpr int kLeaveAtTheLatestMs = 10000;
constexpr int kNoRendererExitCode = 1;
constexpr int kLeftUnfinishedExitCode = 1;
constexpr wchar_t kNoRendererTitle[] = L"提示";
constexpr wchar_t kNoRendererText[] = L"无法加载DLL,render-skia.dll";
// How the machine's shutdown or sleep names what it waits for.
constexpr wchar_t kLockHolder[] = L"Velmaris";
constexpr wchar_t kLockReason[] = L"正在录制，录制的文件保存后继续";

// Relative paths of the program rest on its folder.
void EnterProgramFolder() {
  wchar_t path[520] = {};
  GetModuleFileNameW(nullptr, path, 520);
  std::error_code error;
  std::filesystem::current_path(std::filesystem::path(WideToUtf8Str(path)).parent_path(), error);
}

void TellEngineError(const std::string& errorText) {
  SOUI::SDlgTipChina box(L"提示", L"联系客服", L"");
  box.AddLine(Utf8ToWideStr(errorText));
  box.DoModal(nullptr);
}

// The engine counts as started only when its core did; otherwise recording is refused.
void BuildEngine(CFileSetting& setting) {
  g_defaultCoreVideoParam.fpsNum = setting.videoFps;
  g_defaultCoreVideoParam.width = 1000;
  g_defaultCoreVideoParam.height = 600;
  g_defaultCoreVideoParam.adapter = setting.gpuIndex;
  CObsEngine* engine = CObsEngine::GetInstance();
  engine->Init();
  if (engine->core && !engine->core->errorText.empty()) TellEngineError(engine->core->errorText);
}

// A termination signal, the end of the desktop session or the machine's shutdown: what leaving with
// "确定" does, unasked, while the X server is still there.
void LeaveUnasked(MainViews& views) {
  views.AnswerEveryQuestionYes();
  SOUI::SMenuEx::EndAllMenus();
  CMgrDlgRecall::Instance()->CloseAllDlgs();
  // After the modal loops have unwound.
  QTimer::singleShot(0, [] { CBllMain::GetInstance()->Exit(); });
  QTimer::singleShot(kLeaveAtTheLatestMs, [] {
    if (HWND main = GetRecordViews()->GetMainWindow()) DestroyWindow(main);
  });
}

// A recording cannot go on through the machine's sleep: it ends as at its stop button, its file
// finished and listed before the machine sleeps, rather than left open (and unplayable) for a wake
// that may never come. The program stays.
void EndRecordingForSleep() {
  CBllMain* main = CBllMain::GetInstance();
  if (main->IsRecordingOrStarting()) main->StopRecording();
}

// The end of the X connection: what leaving with "确定" does, on this thread at once, with the
// posted events run by hand (the event loop would only find the connection broken again), until
// the main window is gone. By then the recording is finished and listed and the settings are
// written. Nothing is torn down after it: libobs's graphics thread may be stuck on the dead
// connection, and whatever waits for it would never return.
int LeaveOnDisplayLoss(MainViews& views) {
  views.AnswerEveryQuestionYes();
  SOUI::SMenuEx::EndAllMenus();
  CMgrDlgRecall::Instance()->CloseAllDlgs();
  const HWND main = GetRecordViews()->GetMainWindow();
  // libobs draws no picture once its X connection is gone: a stop at this moment would keep the
  // file open for the writer's whole end wait, for pictures that never come. The recording ends
  // with what it has.
  if (IRecOutput* output = CBllMain::GetInstance()->record.curOutput; output && output->HasState(IRecOutput::kStateActive))
    output->Stop(true);
  CBllMain::GetInstance()->Exit();
  const bool left =
      RunPostedEventsUntil([main] { return !IsWindow(main); }, std::chrono::milliseconds(kLeaveAtTheLatestMs));
  return left ? 0 : kLeftUnfinishedExitCode;
}

}  // namespace

int wWinMain() {
  SComMgr components;
  EnterProgramFolder();
  SOUI::IRenderFactory* render = nullptr;
  // Without a renderer no window can be drawn.
  if (!components.CreateRenderSkia(&render)) {
    MessageBoxW(nullptr, kNoRendererText, kNoRendererTitle, MB_OK);
    return kNoRendererExitCode;
  }
  // Sizes in the layouts without a unit are device-independent: every window takes the scale of
  // its screen's DPI (and follows it to another screen).
  SOUI::SLayoutSize::setDefUnit(SOUI::SLayoutSize::dp);
  auto* app = new SOUI::SApplication(render, nullptr, kWndClassName);
  render->Release();
  // Registered before anything else can crash; its boxes need the application object. The
  // observer outlives this function: a delivery may still run on the catcher's thread at exit.
  CCatchHelperDll crashCatcher;
  static CBLLDumpCatchUpload crashUpload;
  IBLLDumpCatchMgr* crashManager = RegisterCrashObserver(crashCatcher, crashUpload);
  // Nothing runs in the engine until a page loads; without it the program shows no pages.
  StartWebViewEngine();
  SOUI::RegisterStockControls(app);
  RegisterWebViewControl();
  RegisterControlFactories();
  std::unique_ptr<UiResourceSetup> resources = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);

  CheckDirect3D();
  if (ActivateRunningInstance()) {
    TearDownUiResources(std::move(resources));
    delete app;
    wkeShutdown();
    return 0;
  }
  EnsureAppFolders();
  // The controller makes its windows (the keystroke display) as it is built: the views come first.
  MainViews views;
  CBllMain* main = CBllMain::GetInstance();
  BuildEngine(main->setting);
  SetUpWindowCaptureModule();
  CRealwndMgr realWindows;
  app->SetRealWndHandler(&realWindows);

  TerminationSignalWatcher signalWatcher([&views](int) { LeaveUnasked(views); });
  SessionEndWatch sessionEnd([&views] { LeaveUnasked(views); });
  // The machine's end waits for a recording's file while one runs.
  SystemEndWatch systemEnd({.onShutdown = [&views] { LeaveUnasked(views); }, .onSleep = EndRecordingForSleep},
                           kLockHolder, kLockReason);
  SetRecordingListener([&systemEnd](bool busy) { systemEnd.HoldDelay(busy); });
  DisplayLossWatcher displayLoss([&views] { return LeaveOnDisplayLoss(views); },
                                 std::chrono::milliseconds(2 * kLeaveAtTheLatestMs));
  GetSplashPipe()->LaunchLoadingSplash();
  CServiceClient serviceClient(LoadInstalledServiceConfig());
  SetServiceClient(&serviceClient);
  main->Init();
  // An earlier crash's report goes out once the main window shows, off this thread.
  if (crashManager) crashManager->DeliverPendingReports();
  // The windows the screenshot and camera operations show, made hidden.
  main->GetToast();
  GetCameraDlg()->Create();
  GetShiningDlg()->Create();
  const int exitCode = app->Run(views.GetMainWindow());

  DeleteCameraDlg();
  DeleteShiningDlg();
  CBllMain::DeleteInstance();
  SetRecordingListener(nullptr);
  SetServiceClient(nullptr);
  serviceClient.Close();
  CObsEngine::GetInstance()->Uninit();
  CObsEngine::DeleteInstance();
  app->SetRealWndHandler(nullptr);
  TearDownUiResources(std::move(resources));
  delete app;
  wkeShutdown();
  PerformEndAction(EndAction);
  return exitCode;
}
