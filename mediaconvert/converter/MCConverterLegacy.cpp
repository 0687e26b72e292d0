// The converter's older conversion, over the older transcoders.
#include "mediaconvert/converter/MCConverter.h"
#include "mediaconvert/legacy/MCLegacyContext.h"
#include "mediaconvert/legacy/MCTranscodeLoop.h"
#include "mediaconvert/legacy/legacy_output.h"
#include "mediaconvert/muxer/output_identity.h"

int MCConverter::ConvertAudio(const std::vector<std::string>& inputs, const std::string& output,
                              const MCConvertJob& job, std::size_t firstIndex) {
  if ((!job.keepAudio && !job.keepVideo) || firstIndex >= inputs.size()) return -1;
  if (IsOneOfTheInputs(output, inputs)) return -1;
  ownJob_ = job;
  OpenFiles();
  MCOutputFile file(output, job.formatName);
  legacy_->running = &keepGoing;
  legacy_->progress = this;
  legacy_->job = &ownJob_;
  bool written = OpenLegacyOutput(*legacy_, inputs[firstIndex], file.WritePath(), ownJob_);
  for (std::size_t i = firstIndex; written && i < inputs.size(); ++i) {
    if (i != firstIndex) written = legacy_->input.OpenInput(inputs[i].c_str(), job.keepAudio, job.keepVideo) >= 0;
    ownJob_.progressInterval = job.progressInterval;
    ownJob_.secondRanges = job.secondRanges;
    legacy_->videoRanges = ownJob_.ranges;
    legacy_->audioRanges = ownJob_.secondRanges;
    legacy_->progressInterval = ownJob_.progressInterval;
    written = written && MCTranscodeLoop(*legacy_).Run() >= 0 && keepGoing;
  }
  written = written && FinishTranscode(*legacy_) >= 0 && legacy_->output.WriteTrailer();
  // The output file is closed before it takes the output's name.
  CloseFiles();
  if (written) written = file.Commit() >= 0;
  return written ? 0 : -1;
}

void MCConverter::OpenFiles() { legacy_ = std::make_unique<MCLegacyContext>(); }

void MCConverter::CloseFiles() { legacy_.reset(); }
