#include "mediaconvert/legacy/legacy_output.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/legacy/MCLegacyContext.h"

namespace {

// Sound for an output that the input alone gives none: the replacement's, else silence.
void AddMissingAudio(MCLegacyContext& context, MCConvertJob& job) {
  MCFFMpegFile& output = context.output;
  if (!job.keepAudio || output.AudioContext() || !output.FormatContext() ||
      output.FormatContext()->oformat->audio_codec == AV_CODEC_ID_NONE) {
    return;
  }
  if (context.replacement && context.replacement->AudioContext()) {
    output.CreateAudioStream(context.replacement.get(), &job);
  } else if (context.input.VideoContext()) {
    output.CreateSilentAudioStream(&job);
  }
}

// The replacement audio the job names (its older field first); empty for none.
const std::string& ReplacementAudioPath(const MCConvertJob& job) {
  return job.backgroundAudioFile.empty() ? job.effects.backgroundAudioFile : job.backgroundAudioFile;
}

}  // namespace

bool OpenLegacyOutput(MCLegacyContext& context, const std::string& input, const std::string& path,
                      MCConvertJob& job) {
  if (context.input.OpenInput(input.c_str(), job.keepAudio, job.keepVideo) < 0) return false;
  const std::string& replacement = ReplacementAudioPath(job);
  if (job.keepAudio && !replacement.empty()) {
    context.replacement = std::make_unique<MCFFMpegFile>();
    if (context.replacement->OpenInput(replacement.c_str(), true, false) < 0) return false;
  }
  if (!context.output.OpenOutput(path.c_str(), &context.input, &job)) return false;
  AddMissingAudio(context, job);
  context.output.CopyMetadata(&context.input, job);
  return context.output.WriteHeader();
}
