// The steps of the older conversion's packet loop: pictures, sound, replacement sound and
// subtitles.
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include "mediaconvert/legacy/MCLegacyContext.h"
#include "mediaconvert/legacy/MCTranscodeLoop.h"

namespace {

constexpr AVRational kMicrosecondTimeBase{1, AV_TIME_BASE};
constexpr AVRational kDisplayTimeBase{1, 1000};
constexpr int kSubtitleBufferSize = 1'048'576;

// The stamp in µs from the start of its stream.
std::int64_t StreamTime(const AVStream* stream, std::int64_t stamp) {
  const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  return av_rescale_q(stamp - start, stream->time_base, kMicrosecondTimeBase);
}

// A cue's time counts from the pictures' start, so that it keeps its place beside them; a
// subtitle stream's own start is its first cue.
std::int64_t SubtitleTime(const AVStream* subtitles, const AVStream* video, std::int64_t stamp) {
  if (!video || video->start_time == AV_NOPTS_VALUE) return StreamTime(subtitles, stamp);
  return av_rescale_q(stamp, subtitles->time_base, kMicrosecondTimeBase) -
         av_rescale_q(video->start_time, video->time_base, kMicrosecondTimeBase);
}

bool BeforeRange(const MCTimeRange& range, std::int64_t time) { return range.first > 0 && time < range.first; }
bool AfterRange(const MCTimeRange& range, std::int64_t time) {
  return range.second != kMCOpenRangeEnd && time >= range.second;
}

}  // namespace

int MCTranscodeLoop::HandlePacket(AVPacket* packet, Pass& pass) {
  const int index = packet->stream_index;
  const AVStream* video = c_.input.GetVideoStream();
  const AVStream* audio = c_.input.GetAudioStream();
  const AVStream* subtitle = c_.input.GetSubtitleStream();
  if (video && index == video->index) {
    if (!video_) return 0;
    const int result = VideoPacket(packet, pass);
    return result < 0 ? result : FillAudio();
  }
  if (audio && index == audio->index) return audio_ && !replacement_ ? AudioPacket(packet, pass) : 0;
  if (subtitle && index == subtitle->index && subtitles_) return SubtitlePacket(packet, pass);
  return 0;
}

int MCTranscodeLoop::VideoPacket(AVPacket* packet, Pass& pass) {
  bool eof = false;
  bool gotFrame = false;
  int result = c_.video.DecodePacket(packet, &eof, &gotFrame);
  // A picture that cannot be placed is skipped; the ones after it still come.
  while ((result >= 0 && gotFrame) || result == AVERROR_INVALIDDATA) {
    if (result >= 0) result = PictureStep(c_.buffers.decodedFrame, pass);
    if (result < 0 && result != AVERROR_INVALIDDATA) return result;
    result = c_.video.ReceiveFrame(&eof, &gotFrame);
  }
  return result;
}

int MCTranscodeLoop::PictureStep(AVFrame* picture, Pass& pass) {
  const std::int64_t time = StreamTime(c_.input.GetVideoStream(), picture->best_effort_timestamp);
  if (BeforeRange(pass.video, time)) return 0;
  if (AfterRange(pass.video, time)) {
    pass.videoDone = true;
    return 0;
  }
  const std::int64_t rangeStart = pass.video.first;
  std::int64_t pts = pass.videoBase + av_rescale_q(time - rangeStart, kMicrosecondTimeBase, encoderTimeBase_);
  if (pts <= lastVideoPts_) return 0;
  // A broken stamp: the pictures go on from the next slot instead of filling the jump.
  if (pts - lastVideoPts_ > maxFill_ && lastVideoPts_ >= 0) {
    pass.videoBase -= pts - (lastVideoPts_ + 1);
    pts = lastVideoPts_ + 1;
  }
  picture->pts = pts;
  return c_.video.ConvertPicture(picture, [this](AVFrame* converted) { return EmitPicture(converted); });
}

// The picture is repeated into any hole before it, so the frame rate stays constant.
int MCTranscodeLoop::EmitPicture(AVFrame* picture) {
  const std::int64_t pts = picture->pts;
  if (pts <= lastVideoPts_) return 0;
  bool eof = false;
  bool dataPresent = false;
  for (std::int64_t slot = lastVideoPts_ + 1; slot <= pts; ++slot) {
    picture->pts = slot;
    const int result = c_.video.EncodeAndWrite(&c_.output, picture, &eof, &dataPresent);
    if (result < 0) return result;
    lastVideoPts_ = slot;
    c_.positions.nextVideoPts = slot + 1;
  }
  return 0;
}

int MCTranscodeLoop::AudioPacket(AVPacket* packet, Pass& pass) {
  if (packet->pts != AV_NOPTS_VALUE) {
    const std::int64_t time = StreamTime(c_.input.GetAudioStream(), packet->pts);
    if (BeforeRange(pass.audio, time)) return 0;
    if (AfterRange(pass.audio, time)) {
      pass.audioDone = true;
      return 0;
    }
  }
  bool gotSound = false;
  return DecodeAudio(packet, false, &gotSound);
}

int MCTranscodeLoop::DecodeAudio(AVPacket* packet, bool drain, bool* gotSound) {
  bool gotFrame = false;
  int result = c_.audio.DecodePacket(packet, drain, &gotFrame);
  while (result >= 0 && gotFrame) {
    *gotSound = true;
    result = c_.audio.ConvertFrame(c_.buffers.decodedFrame, &c_.positions.nextAudioSample);
    if (result >= 0) result = c_.audio.DecodePacket(nullptr, false, &gotFrame);
  }
  return result == AVERROR_EOF ? 0 : result;
}

int MCTranscodeLoop::FillAudio() {
  if (!c_.output.AudioContext() || !video_) return 0;
  const std::int64_t target = VideoPositionInSamples();
  if (replacement_ && !c_.replacementSilent) {
    const int result = ReplacementStep(target);
    if (result < 0 || !c_.replacementSilent) return result;
  }
  if (!silence_ && !c_.replacementSilent) return 0;
  return c_.audio.WriteSilence(&c_.positions.nextAudioSample, target);
}

// The replacement file is read round and round until the sound reaches `target` samples; a
// whole round without a sample ends that for good.
int MCTranscodeLoop::ReplacementStep(std::int64_t target) {
  MCFFMpegFile& file = *c_.replacement;
  const AVStream* stream = file.GetAudioStream();
  AVPacket* packet = c_.buffers.replacementPacket;
  while (c_.Running() && c_.positions.nextAudioSample + c_.audio.Buffered() < target) {
    if (!file.ReadPacket(packet)) {
      int result = DecodeAudio(nullptr, true, &replacementGaveSound_);
      if (result < 0) return result;
      avcodec_flush_buffers(file.AudioContext());
      if (!replacementGaveSound_) {
        std::fprintf(stderr, "replacement audio has no sound: silence instead\n");
        c_.replacementSilent = true;
        return 0;
      }
      replacementGaveSound_ = false;
      av_seek_frame(file.FormatContext(), -1, 0, AVSEEK_FLAG_BACKWARD);
      continue;
    }
    int result = 0;
    if (stream && packet->stream_index == stream->index) result = DecodeAudio(packet, false, &replacementGaveSound_);
    av_packet_unref(packet);
    if (result < 0) return result;
  }
  return 0;
}

int MCTranscodeLoop::SubtitlePacket(AVPacket* packet, Pass& pass) {
  const AVStream* input = c_.input.GetSubtitleStream();
  const AVStream* output = c_.output.GetSubtitleStream();
  if (packet->pts == AV_NOPTS_VALUE) return 0;
  const std::int64_t time = SubtitleTime(input, c_.input.GetVideoStream(), packet->pts);
  if (BeforeRange(pass.video, time)) return 0;
  if (AfterRange(pass.video, time)) {
    pass.subtitleDone = true;
    return 0;
  }
  AVSubtitle subtitle{};
  int got = 0;
  int result = avcodec_decode_subtitle2(c_.input.SubtitleContext(), &subtitle, &got, packet);
  if (result < 0 || !got) return 0;
  const std::int64_t outputTime = pass.outputStart + time - pass.video.first;
  subtitle.pts = outputTime + av_rescale_q(subtitle.start_display_time, kDisplayTimeBase, kMicrosecondTimeBase);
  subtitle.end_display_time -= subtitle.start_display_time;
  subtitle.start_display_time = 0;
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kSubtitleBufferSize));
  result = buffer ? avcodec_encode_subtitle(c_.output.SubtitleContext(), buffer, kSubtitleBufferSize, &subtitle)
                  : AVERROR(ENOMEM);
  avsubtitle_free(&subtitle);
  if (result <= 0) {
    av_free(buffer);
    return result;
  }
  AVPacket* out = c_.buffers.outputPacket;
  av_packet_unref(out);
  result = av_packet_from_data(out, buffer, result);
  if (result < 0) {
    av_free(buffer);
    return result;
  }
  out->pts = out->dts = av_rescale_q(outputTime, kMicrosecondTimeBase, output->time_base);
  out->duration = av_rescale_q(packet->duration, input->time_base, output->time_base);
  out->stream_index = output->index;
  c_.positions.lastSubtitleTime = outputTime;
  return c_.output.WritePacket(out) ? 0 : AVERROR(EIO);
}

int MCTranscodeLoop::DrainDecoders(Pass& pass) {
  if (video_) {
    int result = VideoPacket(nullptr, pass);
    if (result < 0) return result;
    avcodec_flush_buffers(c_.input.VideoContext());
    result = FillAudio();
    if (result < 0) return result;
  }
  if (audio_ && !replacement_) {
    bool gotSound = false;
    const int result = DecodeAudio(nullptr, true, &gotSound);
    if (result < 0) return result;
    avcodec_flush_buffers(c_.input.AudioContext());
  }
  return 0;
}
