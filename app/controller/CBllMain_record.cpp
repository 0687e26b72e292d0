#include "app/controller/CBllMain.h"
#include "app/controller/IRecordViews.h"
#include "app/controller/controller_box_texts.h"
#include "app/controller/record_limits.h"
#include "app/helpers/display_texts.h"
#include "app/helpers/path_pieces.h"
#include "app/system/disk_space.h"
#include "engine/output/IRecOutput.h"
#include "modes/builders/IModeBuilder.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/toast/SDlgToast.h"

namespace {

constexpr wchar_t kDiskFullLine[] = L"剩余空间不足!";
constexpr wchar_t kStartOnceFinishedToast[] = L"正在保存上一个文件，保存完成后开始录制";
constexpr wchar_t kStartCalledOffToast[] = L"已取消开始录制";
constexpr wchar_t kGifFullLine[] = L"GIF录制内存达到上限（2G），文件已保存至输出目录";

constexpr int kLimitsNoOutput = 2;
constexpr int kLimitsDiskFull = 1;
constexpr int kLimitsGifFull = 3;

}  // namespace

int CBllMain::StartOrPause() {
  IRecOutput* output = record.curOutput;
  if (!output) {
    record.TellWhyNotRecording();
    return 0;
  }
  if (output->HasState(IRecOutput::kStateStarting)) return 0;
  if (record.IsFinishingFile() || record.IsStartWaiting()) {
    GetToast()->Show(record.ToggleStartOnceFinished() ? kStartOnceFinishedToast : kStartCalledOffToast, L"");
    return 1;
  }
  if (output->HasState(IRecOutput::kStatePaused)) {
    record.Pause(false);
  } else if (output->HasState(IRecOutput::kStateActive)) {
    record.Pause(true);
  } else {
    record.StartStop(true, false);
  }
  return 1;
}

void CBllMain::StopRecording() {
  const IRecOutput* output = record.curOutput;
  // Asked once, the stop is under way: a key queued behind a button's stop is taken against what
  // that stop made of the recording.
  if (output && output->HasState(IRecOutput::kStateActive) && record.IsFinishingFile()) return;
  record.StartStop(false, false);
}

void CBllMain::PressStartStop() {
  const IRecOutput* output = record.curOutput;
  if (output && output->HasState(IRecOutput::kStateStarting)) {
    record.StopOnceStarted();
  } else if (output && output->HasState(IRecOutput::kStateActive) && !record.IsFinishingFile()) {
    StopRecording();
  } else {
    // A second press while the window mode's tip still asks closes the tip and starts nothing.
    CMgrDlgRecall::Instance()->CloseAllDlgs();
    StartOrPause();
  }
}

int CBllMain::CheckRecordLimits(int seconds) {
  IRecOutput* output = record.curOutput;
  if (!output) return kLimitsNoOutput;
  const RecOutputConfig config = output->GetConfig();
  record.CurrentRecall().SetDurationText(FormatDuration(seconds));
  // A stop and its box run a nested loop in which the record bar keeps ticking; until the output
  // says it is stopping it still looks active, so one stop per output is all it gets.
  if (!output->HasState(IRecOutput::kStateActive) || output->HasState(IRecOutput::kStateStopping) ||
      limitStoppedSerial_ == record.outputSerial)
    return 0;
  const std::wstring path = record.CurrentRecall().GetCurrentPath();
  RecordLimitFacts facts;
  facts.freeBytes = QueryDiskFreeBytes(GetFolderOfPath(path));
  facts.writtenBytes = output->GetTotalBytes();
  facts.gif = GetFileExtension(path) == L"gif";
  facts.limitFileSizeMiB = config.limitFileSize;
  facts.limitDurationMs = config.limitDuration;
  facts.seconds = seconds;
  const RecordLimitStop stop = FindRecordLimitStop(facts);
  if (stop == RecordLimitStop::kNone) return 0;
  limitStoppedSerial_ = record.outputSerial;
  switch (stop) {
    case RecordLimitStop::kDiskFull:
      StopRecording();
      GetRecordViews()->ShowMessage(kControllerBoxTitle, kDiskFullLine, L"", kControllerBoxOk, L"");
      return kLimitsDiskFull;
    case RecordLimitStop::kGifFull:
      StopRecording();
      GetRecordViews()->ShowMessage(kControllerBoxTitle, kGifFullLine, L"", kControllerBoxOk, L"");
      return kLimitsGifFull;
    default:
      StopRecording();
      return 0;
  }
}
