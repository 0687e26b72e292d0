#include "mediaconvert/hooks/SegMentHook.h"


extern "C" {
#include <libavutil/avutil.h>
}

#include "engine/media/util/mc_text.h"
#include "mediaconvert/hooks/IMCProgressTarget.h"
#include "mediaconvert/state/MCStateContext.h"

namespace {


}  // namespace

SegMentHook::SegMentHook(std::vector<MCTimeRange> ranges, MCSegmentNaming naming, IMCProgressTarget* target)
    : ranges_(std::move(ranges)), naming_(std::move(naming)), target_(target) {}

int SegMentHook::StatePrepare(MCStateContext& context) {
  if (context.nextStateId == kStateEnd && context.error.code == 0 && inner_) {
    // The segment's trailer is written: it takes its final name.
    const int moved = segmentFile_.Commit();
    if (moved < 0) context.error.SetError(moved, "MCOutputFile::Commit");
  }
  const bool firstCall = !inner_ && context.nextStateId == kStateInit;
  const bool segmentDone = context.nextStateId == kStateEnd && context.error.code == 0 && nextRange_ < ranges_.size();
  if (firstCall || segmentDone) NextSegment(context);
  const int result = inner_ ? inner_->StatePrepare(context) : 0;
  if (CameFrom(context, kStateDeCode, kStateConvert) && target_ &&
      writeCountdown_.Due(context.job.progressInterval)) {
    const int slot = context.currentStreamType;
    const std::int64_t t = slot == kSlotSubtitle ? context.subtitle.pts : FrameTime(context, slot, *context.frame);
    if (t != AV_NOPTS_VALUE) target_->ReportProgress(t, total_, inputName_);
  }
  CancelCheck(context, target_);
  return result;
}

void SegMentHook::NextSegment(MCStateContext& context) {
  if (nextRange_ == 0) {
    std::int64_t duration = -1;
    for (const MCTimeRange& range : ranges_) {
      std::int64_t end = range.second;
      if (end == kMCOpenRangeEnd) {
        if (duration < 0) duration = ProbedDuration(context.inputPath);
        end = duration;
      }
      total_ += end - range.first;
    }
  }
  if (inputName_.empty()) inputName_ = MCUtf8ToWide(context.inputPath);
  context.Reset();
  SetStep(context, kStateError, kStateInit);
  const MCTimeRange& range = ranges_[nextRange_];
  inner_ = std::make_unique<CutHook>(std::vector<MCTimeRange>{range}, nullptr);
  const std::string path =
      naming_.namer(naming_.user, context.inputPath, naming_.folder, range.first, range.second, naming_.extension);
  segmentFile_ = MCOutputFile(path, context.job.formatName);
  context.outputPath = segmentFile_.WritePath();
  context.SetHook(this);
  ++nextRange_;
}
