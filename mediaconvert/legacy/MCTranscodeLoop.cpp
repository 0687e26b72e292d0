// One run of the older conversion: its set-up, its passes over the input and its progress.
#include "mediaconvert/legacy/MCTranscodeLoop.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/media/mediainfo/mediainfo_queries.h"
#include "mediaconvert/hooks/IMCProgressTarget.h"
#include "mediaconvert/legacy/MCLegacyContext.h"

namespace {

constexpr AVRational kMicroseconds{1, AV_TIME_BASE};
constexpr AVRational kMilliseconds{1, 1000};
// A longer stamp jump between two pictures is a broken stamp, not a hole to fill.
constexpr std::int64_t kLongestFilledHole = 10 * AV_TIME_BASE;
// A run reaches the end of its output's progress.
constexpr std::int64_t kWholeRun = 1;
const MCTimeRange kWholeStream{0, kMCOpenRangeEnd};

// The input's length in µs: the container's, else what the media information query measures.
std::int64_t InputLength(const MCFFMpegFile& input) {
  const std::int64_t duration = input.FormatContext()->duration;
  if (duration > 0) return duration;
  const double seconds = MediaInfoGetDuration(input.Path());
  return av_rescale_q(static_cast<std::int64_t>(seconds * 1000), kMilliseconds, kMicroseconds);
}

// The length the ranges keep of `length` µs; the whole length without ranges.
std::int64_t KeptLength(const std::vector<MCTimeRange>& ranges, std::int64_t length) {
  std::int64_t kept = 0;
  for (const MCTimeRange& range : ranges) {
    const std::int64_t end = range.second == kMCOpenRangeEnd ? length : range.second;
    kept += end - range.first > 0 ? end - range.first : 1;
  }
  return kept > 0 ? kept : length;
}

}  // namespace

int MCTranscodeLoop::Run() {
  int result = Prepare();
  if (result < 0) return result;
  std::vector<Pass> passes = Passes();
  for (std::size_t i = 0; i < passes.size() && c_.Running(); ++i) {
    result = RunPass(passes[i], i > 0 || passes[i].video.first > 0 || passes[i].audio.first > 0);
    if (result < 0) return result;
  }
  if (!c_.Running()) return 0;
  if (audio_) {
    result = c_.audio.DrainResampler(&c_.positions.nextAudioSample);
    if (result < 0) return result;
  }
  if (c_.progressInterval > 0) Report(kWholeRun, kWholeRun);
  return 0;
}

int MCTranscodeLoop::Prepare() {
  if (!c_.buffers.Ready()) return AVERROR(ENOMEM);
  int result = PrepareAudio();
  if (result < 0) return result;
  result = PrepareVideo();
  if (result < 0) return result;
  subtitles_ = c_.input.SubtitleContext() && c_.output.SubtitleContext();
  lastVideoPts_ = c_.positions.nextVideoPts - 1;
  runVideoStart_ = c_.positions.nextVideoPts;
  runAudioStart_ = c_.positions.nextAudioSample;
  SetTotals();
  return 0;
}

int MCTranscodeLoop::PrepareAudio() {
  AVCodecContext* encoder = c_.output.AudioContext();
  if (!encoder) return 0;
  replacement_ = c_.replacement != nullptr;
  MCFFMpegFile* source = replacement_ ? c_.replacement.get() : &c_.input;
  audio_ = source->AudioContext() != nullptr;
  if (replacement_ && !audio_ && !c_.replacementSilent) {
    std::fprintf(stderr, "replacement audio has no sound: silence instead\n");
    c_.replacementSilent = true;
  }
  silence_ = !audio_ || c_.replacementSilent;
  if (encoder->frame_size < 1) encoder->frame_size = kDefaultAudioFrameSize;
  c_.audio.SetFiles(source, &c_.output);
  int result = audio_ ? c_.audio.InitResampler() : 0;
  if (result >= 0) result = c_.audio.InitFifo();
  if (result >= 0) result = c_.audio.InitConvertedSamples();
  return result;
}

int MCTranscodeLoop::PrepareVideo() {
  const AVCodecContext* encoder = c_.output.VideoContext();
  if (!encoder || !c_.input.VideoContext()) return 0;
  c_.video.SetFiles(&c_.input, &c_.output);
  if (c_.video.AllocOutputFrame() < 0) return AVERROR(ENOMEM);
  if (c_.job && c_.video.NeedsFilterGraph(*c_.job) && !c_.video.InitFilterGraph(*c_.job)) return AVERROR(EINVAL);
  video_ = true;
  encoderTimeBase_ = encoder->time_base;
  maxFill_ = av_rescale_q(kLongestFilledHole, kMicroseconds, encoderTimeBase_);
  return 0;
}

std::vector<MCTranscodeLoop::Pass> MCTranscodeLoop::Passes() const {
  const bool audioPackets = audio_ && !replacement_;
  const std::vector<MCTimeRange>& passRanges =
      video_ || c_.audioRanges.empty() ? c_.videoRanges : c_.audioRanges;
  std::vector<Pass> passes(std::max<std::size_t>(passRanges.size(), 1));
  for (std::size_t i = 0; i < passes.size(); ++i) {
    Pass& pass = passes[i];
    pass.video = i < passRanges.size() ? passRanges[i] : kWholeStream;
    pass.audio = i < c_.audioRanges.size() ? c_.audioRanges[i] : pass.video;
    pass.videoDone = !video_;
    pass.audioDone = !audioPackets;
    pass.subtitleDone = !subtitles_;
  }
  return passes;
}

int MCTranscodeLoop::RunPass(Pass& pass, bool seek) {
  pass.videoBase = lastVideoPts_ + 1;
  pass.outputStart = OutputMicroseconds();
  AVFormatContext* format = c_.input.FormatContext();
  if (seek) {
    const std::int64_t start = std::min(video_ ? pass.video.first : pass.audio.first, pass.audio.first);
    const std::int64_t offset = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
    av_seek_frame(format, -1, start + offset, AVSEEK_FLAG_BACKWARD);
  }
  AVPacket* packet = c_.buffers.inputPacket;
  while (c_.Running() && !pass.Done()) {
    if (!c_.input.ReadPacket(packet)) break;
    const int result = HandlePacket(packet, pass);
    av_packet_unref(packet);
    if (result < 0) return result;
    ReportEvery();
  }
  if (!c_.Running()) return 0;
  return DrainDecoders(pass);
}

void MCTranscodeLoop::SetTotals() {
  const std::int64_t length = InputLength(c_.input);
  if (const AVStream* stream = c_.output.GetVideoStream()) {
    videoTotal_ = av_rescale_q(KeptLength(c_.videoRanges, length), kMicroseconds, stream->time_base);
  }
  if (const AVStream* stream = c_.output.GetAudioStream()) {
    const std::vector<MCTimeRange>& ranges = c_.audioRanges.empty() ? c_.videoRanges : c_.audioRanges;
    audioTotal_ = av_rescale_q(KeptLength(ranges, length), kMicroseconds, stream->time_base);
  }
}

void MCTranscodeLoop::ReportEvery() {
  ++packets_;
  if (c_.progressInterval <= 0 || packets_ % c_.progressInterval != 0) return;
  if (video_ && videoTotal_ != 0) {
    Report(av_rescale_q(lastVideoPts_ + 1 - runVideoStart_, encoderTimeBase_, c_.output.GetVideoStream()->time_base),
           videoTotal_);
  } else if (const AVStream* stream = c_.output.GetAudioStream()) {
    Report(av_rescale_q(c_.positions.nextAudioSample - runAudioStart_, AVRational{1, c_.audio.SampleRate()},
                        stream->time_base),
           audioTotal_);
  }
}

void MCTranscodeLoop::Report(std::int64_t done, std::int64_t total) {
  if (c_.progress) c_.progress->ReportProgress(done, total, c_.input.Path());
}

std::int64_t MCTranscodeLoop::VideoPositionInSamples() const {
  return av_rescale_q(lastVideoPts_ + 1, encoderTimeBase_, AVRational{1, c_.audio.SampleRate()});
}

std::int64_t MCTranscodeLoop::OutputMicroseconds() const {
  if (video_) return av_rescale_q(lastVideoPts_ + 1, encoderTimeBase_, kMicroseconds);
  if (c_.output.AudioContext()) {
    return av_rescale_q(c_.positions.nextAudioSample + c_.audio.Buffered(), AVRational{1, c_.audio.SampleRate()},
                        kMicroseconds);
  }
  return c_.positions.lastSubtitleTime;
}

int FinishTranscode(MCLegacyContext& context) {
  if (context.output.AudioContext()) {
    int result = context.audio.FinishFifo(&context.positions.nextAudioSample);
    if (result >= 0) result = context.audio.FlushEncoder();
    if (result < 0) return result;
  }
  if (!context.output.VideoContext()) return 0;
  bool eof = false;
  bool dataPresent = false;
  return context.video.EncodeAndWrite(&context.output, nullptr, &eof, &dataPresent);
}
