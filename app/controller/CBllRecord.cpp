#include "app/controller/CBllRecord.h"

#include <algorithm>
#include <utility>

#include "app/controller/ControllerModeHost.h"
#include "app/controller/IRecordViews.h"
#include "app/controller/app_messages.h"
#include "app/controller/audio_device_setting.h"
#include "app/controller/controller_box_texts.h"
#include "app/controller/mode_keys.h"
#include "app/helpers/text_conversions.h"
#include "app/paths/app_data_files.h"
#include "app/settings/CFileSetting.h"
#include "engine/canvas/CObsVideoHelper.h"
#include "engine/output/IRecOutput.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcDShow.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/camera/CameraTaskRunner.h"
#include "modes/builders/mode_results.h"
#include "modes/builders/task_sources.h"
#include "platform/win32/core/windows.h"

namespace {

constexpr int kFallbackWidth = 1000;
constexpr int kFallbackHeight = 600;

}  // namespace

CBllRecord::CBllRecord(CFileSetting* setting, TimerClock clock)
    : timerMgr(std::move(clock)),
      setting_(setting),
      host_(std::make_unique<ControllerModeHost>(setting)),
      mainThreadTask_(std::make_unique<CMgrMainThreadTask>()) {
  // The camera tasks' callbacks went with the controller before this one, if there was one.
  RestartCameraTasks();
}

CBllRecord::~CBllRecord() {
  // Scheduled runs wait on the recall and post to this part: all of them end before either goes.
  timerMgr.Close();
  // The handlers still pending run at the recall's end, after the output is gone: they find no
  // builder to finish a stop with.
  for (COutRecallOfNormal* recall : {static_cast<COutRecallOfNormal*>(&normalRecall), static_cast<COutRecallOfNormal*>(&timerRecall)}) {
    recall->FinishBuilderStop();
    recall->SetBuilder(nullptr);
  }
  // The scheduled recording's builder is never saved.
  modes.SetBuilder(kModeKeyScheduled, nullptr);
  modes.Save(GetModeListDataPath());
  modes.Clear();
  if (curOutput) CObsEngine::GetInstance()->DestroyOutput(&curOutput);
  if (GetModeHost() == host_.get()) SetModeHost(nullptr);
}

int CBllRecord::CreateModes() {
  SetModeHost(host_.get());
  for (const ModeEntry& mode : kModeEntries) modes.AddMode(mode.key, mode.type);
  modes.Load(GetModeListDataPath());
  modes.SetCurrent(kModeKeyFullscreen);
  if (ModeBuilderPtr current = modes.GetCurrentBuilder()) current->ResizeCanvas(0, 0);
  CreateOutput(false);
  for (IRecTask* task : modes.CollectRecTasks()) ApplyAudioDeviceSettings(task, *setting_);
  return 1;
}

int CBllRecord::SwitchMode(const std::wstring& key) {
  const ModeBuilderPtr builder = modes.FindBuilder(key);
  if (!builder) return 0;
  setting_->mode = builder->GetModeType();
  if (key == kModeKeyVoice && !setting_->microphoneOn && !setting_->systemSoundOn) {
    SetAudioEnabled(1, 1);
    soundOffBeforeVoice_ = true;
  } else if (key != kModeKeyVoice && soundOffBeforeVoice_) {
    SetAudioEnabled(0, 0);
  }
  builder->ResizeCanvas(0, 0);
  modes.SetCurrent(key);
  GetRecordViews()->SelectMode(modes, *setting_);
  return 1;
}

COutRecallOfNormal& CBllRecord::CurrentRecall() {
  if (curOutput && curOutput->recall == &timerRecall) return timerRecall;
  return normalRecall;
}

const COutRecallOfNormal& CBllRecord::CurrentRecall() const { return const_cast<CBllRecord*>(this)->CurrentRecall(); }

int CBllRecord::CreateOutput(bool scheduled) {
  CObsEngine* engine = CObsEngine::GetInstance();
  if (curOutput) {
    // The deactivation's handler may not have run yet: the builder lets go of the old output.
    CurrentRecall().FinishBuilderStop();
    engine->DestroyOutput(&curOutput);
  }
  curOutput = engine->CreateOutput();
  ++outputSerial;
  stopAsked_ = nullptr;
  normalRecall.ForgetEnded();
  timerRecall.ForgetEnded();
  if (curOutput) curOutput->recall = scheduled ? static_cast<COutRecallOfNormal*>(&timerRecall) : &normalRecall;
  return 1;
}

int CBllRecord::InitTimerPart(const std::wstring& queuePath) {
  timerRecall.SetOwner(this);
  timerRecall.SetRecTimer(&timerMgr);
  timerMgr.Load(queuePath, &timerRecall);
  timerTaskAdapter.SetRecTimer(&timerMgr);
  timerTaskAdapter.SetOwner(this);
  RefreshTimerList();
  return 1;
}

void CBllRecord::RefreshTimerList() {
  mainThreadTask_->PostTask(0, 0, 0, false, [this](unsigned int, unsigned int, long) {
    timerTaskAdapter.notifyDataSetChanged();
    return 0;
  });
}

int CBllRecord::StartStop(bool start, bool scheduled) {
  const ModeBuilderPtr builder = modes.GetCurrentBuilder();
  if (!builder) return 0;
  if (!start) return Stop(*builder);
  // An output still starting, recording or finishing its file is never cut off, nor is the one a
  // start still asking the person about holds.
  if (startRunning_) return 0;
  if (curOutput && (curOutput->HasState(IRecOutput::kStateStarting) || curOutput->HasState(IRecOutput::kStateActive) ||
                    curOutput->HasState(IRecOutput::kStateStopping)))
    return 0;
  CreateOutput(scheduled);
  if (!curOutput) {
    TellWhyNotRecording();
    return 0;
  }
  builder->SetRecOutput(curOutput);
  CurrentRecall().SetBuilder(builder);
  stopOnceStarted_ = false;
  // A start waiting for an earlier file is this one now (a scheduled start may have come first).
  startOnceFinished_ = false;
  startRunning_ = true;
  const int result = builder->StartStop(1);
  startRunning_ = false;
  // A start that failed leaves the starting mark, which would refuse every later start.
  if (curOutput && !curOutput->HasState(IRecOutput::kStateActive)) curOutput->RemoveState(IRecOutput::kStateStarting);
  if (std::exchange(stopOnceStarted_, false) && curOutput && curOutput->HasState(IRecOutput::kStateActive))
    builder->StartStop(0);
  // Leaving was confirmed during the start (its countdown): no output deactivates to bring the
  // main window back, so the start does.
  if (CurrentRecall().IsLeaving() && !(curOutput && curOutput->HasState(IRecOutput::kStateActive)))
    PostMessageW(GetRecordViews()->GetMainWindow(), WM_EXIT_APP, 0, 0);
  return result;
}

int CBllRecord::Stop(IModeBuilder& builder) {
  // Noted before the builder runs: its windows' calls may run what is queued, keys among them.
  const bool recording = curOutput && curOutput->HasState(IRecOutput::kStateActive);
  if (recording) stopAsked_ = curOutput;
  const int result = builder.StartStop(0);
  // A builder that held no output stopped nothing: the output records on and the next key stops it.
  if (recording && result != kModeDone && stopAsked_ == curOutput && curOutput->HasState(IRecOutput::kStateActive) &&
      !curOutput->HasState(IRecOutput::kStateStopping))
    stopAsked_ = nullptr;
  return result;
}

// A start under way counts: its countdown may still be open and the output is about to run. An
// output whose end was handled does not, though libobs may still call it active for a moment.
bool CBllRecord::IsRecordingOrStarting() const {
  if (!curOutput || CurrentRecall().HasEnded(curOutput)) return false;
  return curOutput->HasState(IRecOutput::kStateStarting) || curOutput->HasState(IRecOutput::kStateActive);
}

bool CBllRecord::IsFinishingFile() const {
  if (!curOutput) return false;
  // libobs ends an output's "stopping" with its "stop", a moment before it lets go of the output,
  // and both come on its own threads, before or after keys still queued.
  return (stopAsked_ == curOutput && !CurrentRecall().HasEnded(curOutput)) ||
         curOutput->HasState(IRecOutput::kStateStopping) || normalRecall.IsLettingGo(curOutput) ||
         timerRecall.IsLettingGo(curOutput);
}

void CBllRecord::TellWhyNotRecording() {
  const CObsEngine* engine = CObsEngine::GetInstance();
  if (!engine->core || engine->IsCoreStarted()) return;
  GetRecordViews()->ShowMessage(kControllerBoxTitle, Utf8ToSStringW(engine->core->errorText), L"", kControllerBoxOk, L"");
}

int CBllRecord::Pause(bool pause) {
  const ModeBuilderPtr builder = modes.GetCurrentBuilder();
  return builder ? builder->Pause(pause ? 1 : 0) : 0;
}

ModeBuilderPtr CBllRecord::CameraBuilder() const {
  return modes.GetCurrentKey() == kModeKeyDshow ? modes.GetCurrentBuilder() : modes.FindBuilder(kModeKeyCamera);
}

int CBllRecord::SetCameraDevice(const std::wstring& device) {
  const ModeBuilderPtr builder = CameraBuilder();
  if (!builder) return 0;
  builder->SetDevice(device);
  return kModeDone;
}

int CBllRecord::ResetCameraSource(const std::wstring& resolution) {
  const ModeBuilderPtr builder = CameraBuilder();
  IRecTask* task = builder ? builder->GetRecTask() : nullptr;
  IRecSrcDShow* camera = GetTaskDShowSource(task);
  if (!camera) return 0;
  camera->SetResolution(WideToUtf8(resolution));
  const RECT r = task->GetSourceRect(camera->GetName());
  task->MoveBy(camera->GetName(), -std::min(r.left, r.right), -std::min(r.top, r.bottom));
  return 0;
}

int CBllRecord::SetMonitor(int index) {
  IRecSrcMonitor* monitor = modes.GetCurrentMonitorSource();
  if (!monitor || monitor->GetMonitor() == index) return 0;
  monitor->SetMonitor(index);
  if (modes.GetCurrentKey() == kModeKeyFullscreen) SetCanvasSize(kModeKeyFullscreen, -1, -1);
  return 1;
}

int CBllRecord::SetCanvasSize(const std::wstring&, int width, int height) {
  if (const ModeBuilderPtr builder = modes.GetCurrentBuilder()) return builder->ResizeCanvas(width, height);
  if (width < 1 && height < 1) {
    width = kFallbackWidth;
    height = kFallbackHeight;
  }
  return CObsVideoHelper::GetInstance()->SetCanvasSize(width, height);
}

// ---- sound in every mode ----

int CBllRecord::SetAudioEnabled(int microphone, int systemSound) {
  soundOffBeforeVoice_ = false;
  setting_->microphoneOn = microphone;
  setting_->systemSoundOn = systemSound;
  modes.SetAudioEnabled(microphone != 0, RecSrcADevIn);
  modes.SetAudioEnabled(systemSound != 0, RecSrcADevOut);
  GetRecordViews()->UpdateFromMode(*setting_);
  return 1;
}

int CBllRecord::SetAudioMuted(int microphone, int systemSound) {
  setting_->microphoneMuted = microphone;
  setting_->systemSoundMuted = systemSound;
  modes.SetAudioMuted(microphone != 0, RecSrcADevIn);
  modes.SetAudioMuted(systemSound != 0, RecSrcADevOut);
  GetRecordViews()->UpdateFromMode(*setting_);
  return 1;
}

int CBllRecord::SetAudioVolumes(float microphone, float systemSound) {
  setting_->microphoneVolume = microphone;
  setting_->systemSoundVolume = systemSound;
  modes.SetAudioVolume(RecSrcADevIn, microphone);
  modes.SetAudioVolume(RecSrcADevOut, systemSound);
  GetRecordViews()->UpdateFromMode(*setting_);
  return 1;
}
