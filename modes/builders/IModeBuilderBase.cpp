#include "modes/builders/IModeBuilderBase.h"

#include <utility>

#include "app/helpers/time_texts.h"
#include "app/paths/app_folders.h"
#include "app/settings/CFileSetting.h"
#include "engine/output/IRecOutput.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "foundation/threads/CSysHibernateDisable.h"
#include "modes/builders/IModeHost.h"
#include "modes/builders/main_window_steps.h"
#include "modes/builders/mode_results.h"
#include "modes/builders/mode_tip_texts.h"
#include "modes/builders/output_config.h"
#include "modes/builders/task_sources.h"
#include "modes/memo/CMemoTask.h"
#include "modes/memo/MemoType.h"
#include "modes/memo/memo_factory.h"
#include "platform/win32/shell/path_functions.h"

namespace {

constexpr char kModeElement[] = "mode";
constexpr char kWidthAttribute[] = "width";
constexpr char kHeightAttribute[] = "height";
constexpr char kModeTypeAttribute[] = "modeType";
constexpr char kMemoElement[] = "memoRec";
constexpr char kTaskElement[] = "task";

constexpr wchar_t kTipFolderFailed[] = L"输出目录所在的文件夹创建失败，请检查输出目录";
constexpr int kFolderFailed = -1;

}  // namespace

IModeBuilderBase::IModeBuilderBase() = default;

IModeBuilderBase::~IModeBuilderBase() {
  ApplyWtmrks(task_, canvasWidth_, canvasHeight_, false);
  SetMemoTask(nullptr);
  delete task_;
  task_ = nullptr;
}

IModeHost* IModeBuilderBase::Host() { return GetModeHost(); }

bool IModeBuilderBase::EnsureRecTask() {
  if (!task_ && CObsEngine::GetInstance()->initState == CObsEngine::kBuilt) SetRecTask(new CObsRecTask());
  return task_ != nullptr;
}

// ---- the scene ----

int IModeBuilderBase::Build(CMemoTask* memo) {
  if (!memo) return 0;
  if (!EnsureRecTask()) return 0;
  // The watermark copies belong to the builder: out of the scene before it is cleared.
  ApplyWtmrks(task_, canvasWidth_, canvasHeight_, false);
  task_->RemoveAllSources(true);
  SetMemoTask(memo);
  memo->SetTypeFilter(&memoTypeFilter_);
  memo->Apply(task_, nullptr);
  ResizeCanvas(0, 0);
  return 1;
}

CMemoTask* IModeBuilderBase::Capture() {
  ApplyWtmrks(task_, canvasWidth_, canvasHeight_, false);
  if (!task_) return memo_;
  auto* snapshot = new CMemoTask(task_);
  if (memo_) snapshot->KeepLeftOut(*memo_);
  SetMemoTask(snapshot);
  return memo_;
}

int IModeBuilderBase::Save(pugi::xml_node parent) {
  pugi::xml_node mode = parent.append_child(kModeElement);
  mode.append_attribute(kWidthAttribute) = canvasWidth_;
  mode.append_attribute(kHeightAttribute) = canvasHeight_;
  mode.append_attribute(kModeTypeAttribute) = GetModeType();
  if (CMemoTask* memo = GetMemoTask()) memo->Save(mode.append_child(kMemoElement));
  return 1;
}

int IModeBuilderBase::Load(pugi::xml_node mode) {
  const pugi::xml_node taskElement = mode.child(kMemoElement).child(kTaskElement);
  if (!taskElement) return 1;
  std::unique_ptr<IMemoRec> made = GetMemoFactory().CreateMemo(nullptr, nullptr, MemoTask);
  auto* memo = dynamic_cast<CMemoTask*>(made.get());
  if (!memo) return 1;
  made.release();
  // What an earlier load set aside must not stand before what this one sets aside.
  for (auto& [type, setAside] : memoTypeFilter_) setAside.clear();
  memo->SetTypeFilter(&memoTypeFilter_);
  memo->Load(taskElement);
  SetMemoTask(memo);
  return 1;
}

int IModeBuilderBase::SetDevice(std::wstring) { return kModeDone; }

// ---- recording ----

int IModeBuilderBase::StartStop(int start) { return start ? Start() : Stop(); }

int IModeBuilderBase::Start() {
  IRecOutput* output = output_;
  if (!output) return 0;
  if (output->HasState(IRecOutput::kStateActive) || output->HasState(IRecOutput::kStateStarting)) return 1;
  ResizeCanvas(0, 0);
  if (PrepareOutput() != kModeDone) {
    SetRecOutput(nullptr);
    return 0;
  }
  IModeHost* host = Host();
  MinimiseMainWindow(host->GetMainWindow());
  ShowModeWindow(0, 1);
  HWND modeWindow = GetModeWindow();
  host->ShowFlow(1, 1);
  AddAudioSources();
  output->AddState(IRecOutput::kStateStarting);

  if (countdownAllowed && host->GetSetting()->countdownOn) {
    IRecSrcMonitor* monitor = GetTaskMonitorSource(task_);
    host->RunCountDown(modeWindow, monitor ? monitor->GetMonitor() : 0);
    // The countdown's loop may have stopped, replaced or started the output meanwhile.
    if (output_ != output || !output->HasState(IRecOutput::kStateStarting) ||
        output->HasState(IRecOutput::kStateActive)) {
      UndoStart(output);
      return 0;
    }
  }

  keepAwake_ = std::make_shared<CSysHibernateDisable>();
  keepAwake_->Start();
  output->Start();
  return 1;
}

void IModeBuilderBase::RemoveSoundSources() {
  if (!task_) return;
  task_->RemoveSourcesByType(RecSrcADevIn);
  task_->RemoveSourcesByType(RecSrcADevOut);
  task_->RemoveSourcesByType(RecSrcClickSound);
}

void IModeBuilderBase::UndoStart(IRecOutput* output) {
  RemoveSoundSources();
  Host()->ShowFlow(0, 0);
  ShowModeWindow(0, 0);
  RestoreMainWindow(Host()->GetMainWindow());
  // An output this builder no longer holds may be gone already; the stop that took it cleared
  // its mark.
  if (output_ == output) {
    output->RemoveState(IRecOutput::kStateStarting);
    if (!output->HasState(IRecOutput::kStateActive)) SetRecOutput(nullptr);
  }
}

int IModeBuilderBase::Stop() {
  if (!output_) return kModeNothing;
  if (!output_->HasState(IRecOutput::kStateActive)) {
    output_->RemoveState(IRecOutput::kStateStarting);
    SetRecOutput(nullptr);
    return kModeNotRecording;
  }
  // libobs mixes sound a buffering interval after it was captured, up to a second on a busy
  // machine: sources removed now would end the file in that much silence. They go once the output
  // has its sound up to the stop and has finished.
  soundKeptPastStop_ = true;
  keepAwake_.reset();
  IModeHost* host = Host();
  const HWND main = host->GetMainWindow();
  RestoreMainWindow(main);
  ShowLoadingBehind(host->GetLoadingWindow(), main);
  host->ShowFlow(0, 0);
  // The windows' calls above run handlers: an output that ended by its own limit meanwhile has
  // been finished and let go already, or has ended and waits for that; it needs no stop.
  if (output_ && output_->HasState(IRecOutput::kStateActive)) output_->Stop(false);
  ShowModeWindow(0, 0);
  SetRecOutput(nullptr);
  return kModeDone;
}

int IModeBuilderBase::FinishStop() {
  if (output_ && (output_->HasState(IRecOutput::kStateStarting) || output_->HasState(IRecOutput::kStateActive) ||
                  output_->HasState(IRecOutput::kStateStopping)))
    return kModeNothing;
  if (output_ || std::exchange(soundKeptPastStop_, false)) RemoveSoundSources();
  if (!output_) return kModeNothing;
  keepAwake_.reset();
  RestoreMainWindow(Host()->GetMainWindow());
  Host()->ShowFlow(0, 0);
  ShowModeWindow(0, 0);
  SetRecOutput(nullptr);
  return kModeDone;
}

int IModeBuilderBase::Pause(int pause) {
  if (!output_) return 0;
  if (pause) {
    if (output_->HasState(IRecOutput::kStateActive)) output_->Pause();
  } else if (output_->HasState(IRecOutput::kStatePaused)) {
    output_->Resume();
  }
  return 1;
}

int IModeBuilderBase::AddAudioSources() {
  if (!settingsAudioAllowed || !task_) return kModeNothing;
  task_->RemoveSourcesByType(RecSrcADevIn);
  task_->RemoveSourcesByType(RecSrcADevOut);
  IModeHost* host = Host();
  const CFileSetting* setting = host->GetSetting();
  // Each source takes its device and volume from the settings as it joins the scene.
  const auto addBound = [this, host](int kind) {
    if (IRecSrc* source = task_->AddSourceOfType(kind)) host->ApplyAudioDeviceSetting(source);
  };
  if (setting->microphoneOn) addBound(RecSrcADevIn);
  if (setting->systemSoundOn) addBound(RecSrcADevOut);
  if (setting->clickSoundOn) addBound(RecSrcClickSound);
  return kModeDone;
}

bool IModeBuilderBase::RecordsSound() {
  if (GetModeType() == ModeVoice) return true;
  if (settingsAudioAllowed) {
    const CFileSetting* setting = Host()->GetSetting();
    return setting->microphoneOn || setting->systemSoundOn || setting->clickSoundOn;
  }
  if (!task_) return false;
  for (int kind : {RecSrcADevIn, RecSrcADevOut, RecSrcClickSound})
    if (!task_->GetSourcesByType(kind).empty()) return true;
  return false;
}

int IModeBuilderBase::PrepareOutput() {
  IModeHost* host = Host();
  const CFileSetting* setting = host->GetSetting();
  const std::wstring& folder = setting->outDir;
  if (!PathIsDirectoryW(folder.c_str())) CreateDirectories(folder);
  if (!PathIsDirectoryW(folder.c_str())) {
    host->ShowTip(kModeTipTitle, kTipFolderFailed, kModeTipOk);
    return kFolderFailed;
  }
  const RecOutputConfig config = FillOutputConfig(output_->GetConfig(), *setting, GetModeType() == ModeVoice,
                                                  RecordsSound(), GetCanvasSize(), folder, GetTimeText());
  output_->SetConfig(config);
  host->SetRecallConfig(output_, config);
  return kModeDone;
}
