#include "mediaconvert/hooks/hook_terms.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include "engine/media/probe/MCFFMpegFilePlus.h"
#include "mediaconvert/hooks/IMCProgressTarget.h"
#include "mediaconvert/state/MCStateContext.h"

bool CameFrom(const MCStateContext& context, int current, int next) {
  return context.currentStateId == current && context.nextStateId == next;
}

void SetStep(MCStateContext& context, int current, int next) {
  context.currentStateId = current;
  context.nextStateId = next;
}

bool DrainNextStream(MCStateContext& context, int& cursor) {
  context.currentStreamType = kNoStream;
  for (++cursor; cursor < kDrainedSlots; ++cursor) {
    if (context.encoders[cursor] && context.decoders[cursor]) break;
  }
  if (cursor >= kDrainedSlots) return false;
  context.currentStreamType = cursor;
  av_packet_unref(context.packet);
  if (context.inputStreams[cursor]) context.packet->stream_index = context.inputStreams[cursor]->index;
  SetStep(context, kStateFlush, kStateDeCode);
  return true;
}

int SeekWithRetries(MCDeMuxerBase& demuxer, std::int64_t microseconds) {
  int result = 0;
  for (int attempt = 0; attempt < kSeekTries; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kSeekPauseMs));
    result = demuxer.SeekStream(-1, microseconds);
    if (result >= 0) break;
  }
  return result;
}

std::int64_t FrameTime(const MCStateContext& context, int slot, const AVFrame& frame) {
  AVRational timeBase{0, 1};
  if (slot == kSlotAudio && context.decoders[kSlotAudio] && context.decoders[kSlotAudio]->codecContext) {
    timeBase = AVRational{1, context.decoders[kSlotAudio]->codecContext->sample_rate};
  } else if (slot >= 0 && context.inputStreams[slot]) {
    timeBase = context.inputStreams[slot]->time_base;
  }
  if (frame.pts == AV_NOPTS_VALUE || timeBase.num <= 0 || timeBase.den <= 0) return AV_NOPTS_VALUE;
  return av_rescale_q(frame.pts, timeBase, AV_TIME_BASE_Q);
}

std::int64_t EncoderTime(const MCStateContext& context, int slot, std::int64_t stamp) {
  const MCEnCoderBase* encoder = slot >= 0 ? context.encoders[slot].get() : nullptr;
  if (!encoder || !encoder->codecContext || stamp == AV_NOPTS_VALUE) return AV_NOPTS_VALUE;
  return av_rescale_q(stamp, encoder->codecContext->time_base, AV_TIME_BASE_Q);
}

int OpenDecoder(MCStateContext& context, const AVStream& stream, std::unique_ptr<MCDeCoderBase>& decoder) {
  decoder = std::make_unique<MCDeCoderBase>();
  const int result = decoder->InitDeCoder(stream.codecpar, stream.time_base.num, stream.time_base.den, nullptr);
  if (result < 0) context.error = decoder->error;
  return result;
}

void InstallDecoder(MCStateContext& context, int slot, std::unique_ptr<MCDeCoderBase> decoder, const AVStream& stream) {
  {
    std::lock_guard lock(context.decoderLock);
    context.decoders[slot] = std::move(decoder);
  }
  const std::int64_t start =
      stream.start_time == AV_NOPTS_VALUE ? 0 : av_rescale_q(stream.start_time, stream.time_base, AV_TIME_BASE_Q);
  context.startTime = std::min(context.startTime, start);
}

std::int64_t ProbedDuration(const std::string& path) {
  constexpr double kMicroseconds = 1e6;
  MCFFMpegFilePlus file;
  const auto info = file.ProbeMediaFile(path.c_str());
  if (!info || !(info->duration > 0)) return 0;
  return std::llround(info->duration * kMicroseconds);
}

bool ProgressCountdown::Due(int interval) {
  if (--count_ >= limit_) return false;
  count_ = interval;
  return true;
}

void CancelCheck(MCStateContext& context, const IMCProgressTarget* target) {
  if (target && !target->KeepGoing()) context.Abort();
}
