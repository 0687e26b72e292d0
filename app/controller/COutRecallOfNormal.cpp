#include "app/controller/COutRecallOfNormal.h"

#include "app/controller/CBllRecord.h"
#include "app/controller/IRecordViews.h"
#include "app/controller/app_messages.h"
#include "app/controller/apply_current_mode.h"
#include "app/controller/mode_keys.h"
#include "app/filelist/CAdapterListFile.h"
#include "app/helpers/text_conversions.h"
#include "app/settings/CFileSetting.h"
#include "engine/media/probe/MCFFMpegFilePlus.h"
#include "engine/output/IRecOutput.h"
#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/own_windows.h"
#include "platform/kit/host/SNativeWnd.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"
#include "platform/win32/shell/native_text.h"
#include "platform/win32/shell/path_functions.h"

namespace {
constexpr int kLeaving = 1;
}  // namespace

COutRecallOfNormal::COutRecallOfNormal(CBllRecord* record)
    : record_(record), tasks_(std::make_unique<CMgrMainThreadTask>()) {}

COutRecallOfNormal::~COutRecallOfNormal() { tasks_.reset(); }

bool COutRecallOfNormal::IsLeaving() const { return controller_ && controller_->HasState(kLeaving); }

bool COutRecallOfNormal::IsLettingGo(const IRecOutput* output) const {
  if (!output) return false;
  return (stopped_.load() == output && output->HasState(IRecOutput::kStateActive)) ||
         (deactivated_.load() == output && ended_ != output);
}

void COutRecallOfNormal::ForgetEnded() {
  ended_ = nullptr;
  stopped_ = nullptr;
  deactivated_ = nullptr;
}

void COutRecallOfNormal::FinishBuilderStop() {
  if (builder_) builder_->FinishStop();
}

void COutRecallOfNormal::Post(void (COutRecallOfNormal::*handler)()) {
  tasks_->PostTask(0, 0, 0, false, [this, handler](unsigned int, unsigned int, long) {
    (this->*handler)();
    return 0;
  });
}

void COutRecallOfNormal::OnStarting(IRecOutput*) { Post(&COutRecallOfNormal::HandleApply); }
void COutRecallOfNormal::OnStart(IRecOutput*) { Post(&COutRecallOfNormal::HandleStart); }
void COutRecallOfNormal::OnPause(IRecOutput*) { Post(&COutRecallOfNormal::HandleApply); }
void COutRecallOfNormal::OnUnpause(IRecOutput*) { Post(&COutRecallOfNormal::HandleApply); }
void COutRecallOfNormal::OnStopping(IRecOutput*) { Post(&COutRecallOfNormal::HandleApply); }
void COutRecallOfNormal::OnDeactivate(IRecOutput* output) {
  deactivated_ = output;
  // The pointer is only compared on the user-interface thread, never followed.
  tasks_->PostTask(0, 0, 0, false, [this, output](unsigned int, unsigned int, long) {
    HandleDeactivate(output);
    return 0;
  });
}

void COutRecallOfNormal::OnStop(IRecOutput* output) {
  stopped_ = output;
  // The next start may destroy this output before the handler runs: read its error here.
  const bool hasError = output && output->HasError();
  std::string lastError = hasError ? output->GetLastError() : std::string();
  tasks_->PostTask(0, 0, 0, false, [this, hasError, lastError = std::move(lastError)](unsigned int, unsigned int, long) {
    HandleStop(hasError, lastError);
    return 0;
  });
}

void COutRecallOfNormal::OnFileFinished(const std::string& fileName, IRecOutput*) {
  tasks_->PostTask(0, 0, 0, false, [this, fileName](unsigned int, unsigned int, long) {
    HandleFileFinished(fileName);
    return 0;
  });
}

void COutRecallOfNormal::OnSegmentFinished(const std::string& fileName, IRecOutput*) {
  tasks_->PostTask(0, 0, 0, false, [this, fileName](unsigned int, unsigned int, long) {
    HandleSegmentFinished(fileName);
    return 0;
  });
}

void COutRecallOfNormal::HandleApply() { ApplyCurrentMode(*record_); }

void COutRecallOfNormal::HandleStart() {
  if (config_.segmentDuration > 0)
    currentPath_ = WideFromNative(config_.segmentFolder + "/" + config_.segmentFileName + "_1." + config_.extension);
  else
    currentPath_ = WideFromNative(config_.path);
  ApplyCurrentMode(*record_);
}

void COutRecallOfNormal::HandleStop(bool hasError, const std::string& lastError) {
  ApplyCurrentMode(*record_);
  if (!hasError) return;
  IRecordViews* views = GetRecordViews();
  if (HWND main = views->GetMainWindow(); main && IsWindow(main)) {
    ShowWindow(main, SW_SHOW);
    SwitchToThisWindow(main, TRUE);
  }
  if (const ModeBuilderPtr builder = record_->modes.GetCurrentBuilder()) builder->ShowModeWindow(0, false);
  views->ShowMessage(L"提示", Utf8ToSStringW(lastError), L"", L"确定", L"取消");
}

std::optional<FileListItem> COutRecallOfNormal::ProbedItem(const std::string& fileName) const {
  // The name's bytes as the system gave them: a folder named in Latin-1 or GBK is that folder, not
  // one of U+FFFD.
  const std::wstring path = WideFromNative(fileName);
  double seconds = 0;
  MCFFMpegFilePlus file;
  std::unique_ptr<MediaFileInfo> info = file.ProbeMediaFile(fileName.c_str());
  // A file the probe cannot read is still the user's recording: it is listed with what is known.
  if (info)
    seconds = info->duration;
  else if (!PathFileExistsW(path.c_str()))
    return std::nullopt;
  return MakeFileListItem(path, seconds);
}

void COutRecallOfNormal::HandleFileFinished(const std::string& fileName) {
  ApplyCurrentMode(*record_);
  currentPath_ = WideFromNative(fileName);
  const std::optional<FileListItem> item = ProbedItem(fileName);
  if (!item) return;
  GetRecordViews()->ReportRecordingUsage(*item, builder_.get(), *record_->GetSetting());
  if (fileList_) fileList_->AddItem(*item);
}

void COutRecallOfNormal::HandleDeactivate(const IRecOutput* output) {
  ended_ = output;
  // An output that ended by itself (its limit, a full disk) never passed the builder's stop.
  FinishBuilderStop();
  IRecordViews* views = GetRecordViews();
  const HWND main = views->GetMainWindow();
  if (const HWND loading = views->GetLoadingWindow()) {
    if (SOUI::SNativeWnd* own = SOUI::SNativeWnd::FromHwnd(loading))
      own->SetWindowPos(main, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowOrHide(loading, false);
  }
  views->TidyAfterRecording();

  if (record_->modes.GetCurrentKey() == kModeKeyScheduled) {
    const std::wstring previous = record_->modes.GetPreviousKey();
    record_->modes.SetBuilder(kModeKeyScheduled, nullptr);
    record_->SwitchMode(previous);
  }

  CFileSetting& setting = *record_->GetSetting();
  if (setting.autoStopOn != 0 && setting.endAction != 0) EndAction = setting.endAction;
  if (setting.autoStopScope == 1) setting.autoStopOn = 0;
  if (setting.segmentsScope == 1) setting.segmentsOn = 0;

  if (EndAction != 0 || IsLeaving()) {
    record_->TakeStartOnceFinished();
    PostMessageW(main, WM_EXIT_APP, 0, 0);
  } else {
    views->ShowFileListPage();
    // A start asked while the file was finished comes now, as its own step, once this one is done.
    // It still waits until then: a key queued before it calls it off.
    if (record_->IsStartWaiting()) Post(&COutRecallOfNormal::HandleWaitingStart);
  }
  ApplyCurrentMode(*record_);
}

void COutRecallOfNormal::HandleWaitingStart() {
  if (record_->TakeStartOnceFinished()) record_->StartStop(true, false);
}

void COutRecallOfNormal::HandleSegmentFinished(const std::string& fileName) {
  currentPath_ = WideFromNative(fileName);
  // A closed segment is a finished file of the recording: listed as it closes, so that every one
  // is there, in order, the last one coming with the end of the recording.
  if (fileList_) {
    if (const std::optional<FileListItem> item = ProbedItem(fileName)) fileList_->AddItem(*item);
  }
  ApplyCurrentMode(*record_);
}
