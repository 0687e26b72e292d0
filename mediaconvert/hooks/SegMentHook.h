#pragma once
// The hook of a split: one output file per range of the job. For each range the whole state
// machine runs once on the same context (reset between segments), with an inner cut hook that
// keeps that range. Each segment is written under a hidden name beside its final one and moved
// there once its trailer is written, so a failed or cancelled segment leaves no half file.
// Threading: the run's thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mediaconvert/muxer/MCOutputFile.h"
#include "mediaconvert/hooks/CutHook.h"
#include "mediaconvert/hooks/hook_terms.h"
#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/state/IStateMachineHook.h"

class IMCProgressTarget;

// The path of a segment file: (user value, input path, output folder, range start µs, range end
// µs, extension).
using MCSegmentNamer = std::string (*)(void* user, const std::string& input, const std::string& folder,
                                       std::int64_t start, std::int64_t end, const std::string& extension);

struct MCSegmentNaming {
  MCSegmentNamer namer = nullptr;
  void* user = nullptr;
  std::string folder;
  std::string extension;
};

class SegMentHook : public IStateMachineHook {
 public:
  // `ranges` must not be empty; `target` may be null.
  SegMentHook(std::vector<MCTimeRange> ranges, MCSegmentNaming naming, IMCProgressTarget* target);

  int StatePrepare(MCStateContext& context) override;

 private:
  void NextSegment(MCStateContext& context);

  std::vector<MCTimeRange> ranges_;
  MCSegmentNaming naming_;
  IMCProgressTarget* target_;
  std::wstring inputName_;
  std::int64_t total_ = 0;  // µs
  ProgressCountdown writeCountdown_{1};
  std::size_t nextRange_ = 0;
  std::unique_ptr<CutHook> inner_;
  MCOutputFile segmentFile_;
};
