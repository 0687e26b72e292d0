#include "app/controller/CTaskTimerRec.h"

#include "app/controller/CBllRecord.h"
#include "app/controller/CMgrRecTimer.h"
#include "app/controller/COutRecallOfTimer.h"
#include "app/controller/mode_keys.h"
#include "app/settings/CFileSetting.h"
#include "engine/output/IRecOutput.h"
#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "modes/builders/IModeBuilder.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace {

bool IsBusy(const IRecOutput* output) {
  return output && (output->HasState(IRecOutput::kStateStarting) || output->HasState(IRecOutput::kStateActive) ||
                    output->HasState(IRecOutput::kStateStopping));
}

}  // namespace

CTaskTimerRec::CTaskTimerRec(const CDataTimerRec& record, CMgrRecTimer* manager, COutRecallOfTimer* recall)
    : record_(record), manager_(manager), recall_(recall), tasks_(std::make_unique<CMgrMainThreadTask>()) {}

CTaskTimerRec::~CTaskTimerRec() {
  // Work still posted runs here, on whatever thread lets go last; it finds the job gone and only
  // releases.
  tasks_.reset();
}

std::shared_ptr<TimerWaiter> CTaskTimerRec::CurrentWaiter() {
  std::lock_guard lock(waiterLock_);
  return waiter_;
}

void CTaskTimerRec::ReleaseWaiter() {
  if (const auto waiter = CurrentWaiter()) waiter->Release();
}

void CTaskTimerRec::Start() {
  const std::shared_ptr<TimerWaiter> waiter = manager_->OpenWaiter();
  if (!waiter) return;
  {
    std::lock_guard lock(waiterLock_);
    waiter_ = waiter;
  }
  tasks_->PostTask(0, 0, 0, false, [job = weak_from_this(), waiter](unsigned int, unsigned int, long) {
    if (const auto self = job.lock())
      self->RunOnUiThread(waiter);
    else
      waiter->Release();
    return 0;
  });
  waiter->Wait();
  manager_->CloseWaiter(waiter);
}

void CTaskTimerRec::Stop() {
  const std::shared_ptr<TimerWaiter> waiter = CurrentWaiter();
  if (!waiter) return;
  tasks_->PostTask(0, 0, 0, false, [job = weak_from_this(), waiter](unsigned int, unsigned int, long) {
    if (const auto self = job.lock()) self->StopOnUiThread(waiter);
    return 0;
  });
}

void CTaskTimerRec::Missed(const std::vector<CTimerDate>& spans) {
  manager_->MissRecord(spans, record_, GetDate());
  if (CBllRecord* owner = recall_ ? recall_->GetOwner() : nullptr) owner->RefreshTimerList();
}

void CTaskTimerRec::StopOnUiThread(const std::shared_ptr<TimerWaiter>& waiter) {
  if (waiter->IsReleased() || manager_->IsClosing() || !recall_->IsRunOf(waiter)) return;
  CBllRecord* owner = recall_->GetOwner();
  // Only the recording this run started; whatever the user started since stays.
  if (!owner || owner->modes.GetCurrentKey() != kModeKeyScheduled ||
      owner->modes.FindBuilder(kModeKeyScheduled) != record_.builder)
    return;
  owner->StartStop(false, true);
}

void CTaskTimerRec::RunOnUiThread(const std::shared_ptr<TimerWaiter>& waiter) {
  CBllRecord* owner = recall_ ? recall_->GetOwner() : nullptr;
  // Freed by a removal (the record is gone) or by the controller's end (it stays for the next
  // start).
  if (waiter->IsReleased() || manager_->IsClosing()) {
    waiter->Release();
    return;
  }
  // The span this run started for: an every-day record has moved on since the job was made.
  const CTimerDate runDate = GetRunDate();
  if (IsDone() || !owner) {
    // Asked to stop before its start got here: the span went by unrecorded. Its record must
    // still move on, or an every-day one would never be found under its next day.
    const CDataTimerRec missed = manager_->FinishRecord(runDate);
    waiter->Release();
    if (!missed.HasZeroDate()) manager_->WriteLog(CMgrRecTimer::kMissed, runDate, missed);
    if (owner) owner->RefreshTimerList();
    return;
  }
  const CDataTimerRec record = manager_->FindRecord(runDate);
  if (!record.builder) {
    // Removed meanwhile, or a record without builder: nothing to record.
    manager_->FinishRecord(runDate);
    waiter->Release();
    owner->RefreshTimerList();
    return;
  }
  if (IsBusy(owner->curOutput)) {
    manager_->FinishRecord(runDate);
    waiter->Release();
    manager_->WriteLog(CMgrRecTimer::kBusy, runDate, record);
    owner->RefreshTimerList();
    return;
  }
  CMgrDlgRecall::Instance()->CloseAllDlgs();
  const ModeBuilderPtr builder = record.builder;
  builder->countdownAllowed = 0;
  builder->settingsAudioAllowed = 0;
  owner->modes.SetBuilder(kModeKeyScheduled, builder);
  builder->Build(builder->GetMemoTask());
  builder->ResizeCanvas(0, 0);
  if (owner->GetSetting()->watermarkOn) {
    const auto [width, height] = builder->GetCanvasSize();
    builder->SyncWtmrkSources(owner->wtmrkList, builder->GetRecTask(), width, height);
    builder->ApplyWtmrks(builder->GetRecTask(), width, height, true);
  }
  recall_->SetRun(runDate, waiter);
  owner->SwitchMode(kModeKeyScheduled);
  owner->StartStop(true, true);
  if (owner->curOutput && owner->curOutput->HasState(IRecOutput::kStateActive)) return;

  // The start failed (the user was told by the builder): the run ends here.
  recall_->DropRun(waiter);
  waiter->Release();
  manager_->FinishRecord(runDate);
  manager_->WriteLog(CMgrRecTimer::kStartFailed, runDate, record);
  const std::wstring previous = owner->modes.GetPreviousKey();
  owner->modes.SetBuilder(kModeKeyScheduled, nullptr);
  owner->SwitchMode(previous);
  owner->RefreshTimerList();
}
