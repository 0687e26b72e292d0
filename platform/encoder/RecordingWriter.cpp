#include "platform/encoder/RecordingWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

#include "platform/encoder/finish_gate.h"

namespace encoder {
namespace {

int CodeForWriteError(int averror) { return averror == AVERROR(ENOSPC) ? kStopNoSpace : kStopError; }

AVPixelFormat InputFormat(const EncoderConfig& config) {
  return config.inputNv12 ? AV_PIX_FMT_NV12 : AV_PIX_FMT_YUV420P;
}

// `ms` milliseconds counted in units of `perSecond` ÷ `den` a second, a started unit counting in
// full when `roundUp`. A count past the largest number is held there: such a limit is never met.
std::int64_t LimitCount(std::int64_t ms, std::int64_t perSecond, std::int64_t den, bool roundUp) {
  constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
  if (ms <= 0 || perSecond <= 0) return 0;
  if (ms > kLargest / perSecond) return kLargest;
  const std::int64_t scaled = ms * perSecond;
  const std::int64_t unit = 1000 * den;
  return scaled / unit + (roundUp && scaled % unit != 0 ? 1 : 0);
}

}  // namespace

RecordingWriter::~RecordingWriter() {
  Stop();
  Join();
}

bool RecordingWriter::Start(const EncoderConfig& config, Events events, std::string* error) {
  config_ = config;
  events_ = std::move(events);
  const std::string probe = "file." + config.formatName;
  const AVOutputFormat* muxer = av_guess_format(nullptr, probe.c_str(), nullptr);
  if (!muxer) {
    *error = "no muxer for the format " + config.formatName;
    return false;
  }
  const bool withVideo = config.needVideo && muxer->video_codec != AV_CODEC_ID_NONE;
  const bool withAudio = config.needAudio && muxer->audio_codec != AV_CODEC_ID_NONE;
  if (!withVideo && !withAudio) {
    *error = "nothing to record in the format " + config.formatName;
    return false;
  }
  if (withVideo && !video_.Open(config, InputFormat(config), muxer, error)) return false;
  if (withAudio && !audio_.Open(config, muxer, error)) return false;
  auto onSegment = [this](const std::string& path) {
    if (events_.segmentFinished) events_.segmentFinished(path);
  };
  if (!muxer_.Open(config, withVideo ? video_.Context() : nullptr, withAudio ? audio_.Context() : nullptr, onSegment,
                   error))
    return false;
  const std::int64_t fpsDen = std::max(1, config.fpsDen);
  // The duration limit in whole frames and samples, a started frame counting in full.
  const std::int64_t limitFrames = LimitCount(config.limitDurationMs, config.fpsNum, fpsDen, true);
  const std::int64_t limitSamples = LimitCount(config.limitDurationMs, config.inputSampleRate, 1, false);
  {
    std::lock_guard lock(mutex_);
    end_ = RecordingEnd(withVideo, withAudio, limitFrames, limitSamples, config.inputSampleRate, config.fpsNum,
                        fpsDen);
    placer_ = FramePlacer(static_cast<std::uint64_t>(1000000000LL * fpsDen / std::max(1, config.fpsNum)));
    accepting_ = true;
  }
  worker_ = std::thread([this] { Run(); });
  return true;
}

void RecordingWriter::PushVideo(const std::uint8_t* const planes[3], const int linesizes[3],
                                std::uint64_t timestampNs) {
  PushVideo(timestampNs, [planes, linesizes](const std::uint8_t* given[3], int givenLinesizes[3]) {
    std::copy_n(planes, 3, given);
    std::copy_n(linesizes, 3, givenLinesizes);
    return true;
  });
}

void RecordingWriter::PushVideo(std::uint64_t timestampNs, const Picture& picture) {
  if (!video_.Context()) return;
  std::int64_t pts = 0;
  {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    const std::optional<std::int64_t> place = placer_.Place(timestampNs);
    if (!place) return;
    pts = *place;
    if (!end_.TakeFrame(pts, timestampNs)) {
      EndIfReachedLocked();
      return;
    }
    // A skipped frame keeps its place in time: the one before it is shown for longer.
    if (pts == 0) {
      firstFrameNs_ = std::max<std::uint64_t>(timestampNs, 1);
      PlaceHeldSoundLocked();
    }
    lastTakenPts_ = pts;
    if (queuedFrames_ >= kMaxQueuedFrames) {
      ++skippedFrames_;
      return;
    }
  }
  const std::uint8_t* planes[3] = {};
  int linesizes[3] = {};
  FramePtr frame(av_frame_alloc());
  frame->format = InputFormat(config_);
  frame->width = config_.width;
  frame->height = config_.height;
  if (!picture(planes, linesizes) || av_frame_get_buffer(frame.get(), 0) < 0) {
    ++skippedFrames_;
    return;
  }
  av_image_copy(frame->data, frame->linesize, planes, linesizes, InputFormat(config_), config_.width,
                config_.height);
  frame->pts = pts;
  std::lock_guard lock(mutex_);
  if (!accepting_) return;
  ++queuedFrames_;
  queue_.push_back(Item{std::move(frame), {}, false, false});
  wake_.notify_one();
}

void RecordingWriter::NotePause(std::uint64_t startNs) {
  std::lock_guard lock(mutex_);
  placer_.PauseBegan(startNs);
}

void RecordingWriter::NoteResume(std::uint64_t endNs) {
  std::lock_guard lock(mutex_);
  placer_.PauseEnded(endNs);
}

void RecordingWriter::PushAudio(const float* const* planes, int frames, std::uint64_t timestampNs) {
  if (!audio_.Context() || frames <= 0) return;
  std::lock_guard lock(mutex_);
  if (!accepting_) return;
  // Only the sound captured outside the pauses is recorded. A pause is named before any of its
  // sound can come: its moments lie on frames still to be drawn, and sound is mixed well after it
  // was captured.
  const std::int64_t rate = config_.inputSampleRate;
  const std::uint64_t endNs = timestampNs + static_cast<std::uint64_t>(frames) * 1000000000ULL / rate;
  for (const auto& [fromNs, toNs] : placer_.RecordedStretches(timestampNs, endNs)) {
    const auto first = static_cast<int>(std::llround(static_cast<double>(fromNs - timestampNs) * rate / 1e9));
    const int last =
        toNs == endNs ? frames : static_cast<int>(std::llround(static_cast<double>(toNs - timestampNs) * rate / 1e9));
    if (last <= first) continue;
    std::vector<const float*> part(planes, planes + config_.inputChannels);
    for (const float*& plane : part) plane += first;
    if (video_.Context() && !firstFrameNs_) {
      HoldSoundLocked(part.data(), last - first, fromNs);
    } else {
      PlaceSoundLocked(part.data(), last - first, fromNs);
    }
  }
}

void RecordingWriter::HoldSoundLocked(const float* const* planes, int frames, std::uint64_t timestampNs) {
  HeldSound held{timestampNs, std::vector<std::vector<float>>(config_.inputChannels)};
  for (int c = 0; c < config_.inputChannels; ++c) held.planes[c].assign(planes[c], planes[c] + frames);
  heldSamples_ += frames;
  heldSound_.push_back(std::move(held));
  // A first frame that never comes must not let it grow without end.
  while (heldSamples_ > std::int64_t{kMaxLeadSeconds} * config_.inputSampleRate) {
    heldSamples_ -= static_cast<std::int64_t>(heldSound_.front().planes[0].size());
    heldSound_.pop_front();
  }
}

void RecordingWriter::PlaceHeldSoundLocked() {
  for (const HeldSound& held : heldSound_) {
    std::vector<const float*> planes;
    for (const auto& plane : held.planes) planes.push_back(plane.data());
    PlaceSoundLocked(planes.data(), static_cast<int>(held.planes[0].size()), held.timestampNs);
  }
  heldSound_.clear();
  heldSamples_ = 0;
}

void RecordingWriter::PlaceSoundLocked(const float* const* planes, int frames, std::uint64_t timestampNs) {
  const std::uint64_t recordedNs = placer_.RecordedNs(timestampNs);
  // The first sound is placed by its time against the first frame: libobs may start handing over
  // sound well after the first frame, or with sound from before it. Sound alone starts with it.
  if (!soundPlaced_) soundOriginNs_ = video_.Context() ? placer_.RecordedNs(firstFrameNs_) : recordedNs;
  const int rate = config_.inputSampleRate;
  const auto samplesIn = [rate](std::int64_t ns) { return std::llround(static_cast<double>(ns) * rate / 1e9); };
  const auto nsIn = [rate](std::int64_t samples) { return std::llround(static_cast<double>(samples) * 1e9 / rate); };
  // Where the block belongs against where the sound handed in so far ends. Blocks follow one
  // another as a rule; one whose time parts from the count (sound lost or handed over twice on the
  // way, silence put over time already covered) would, counted on, put every later sound early or
  // late for the rest of the file.
  std::int64_t apart = samplesIn(static_cast<std::int64_t>(recordedNs - soundOriginNs_)) - audioSamplesIn_;
  const std::int64_t mostApart = std::int64_t{kMaxLeadSeconds} * rate;
  if (soundPlaced_ && (std::abs(apart) <= samplesIn(kSoundSlackMs * 1000000LL) || std::abs(apart) > mostApart))
    apart = 0;  // rounding, or a clock that jumped beyond anything libobs holds: the count goes on
  if (apart <= -frames) return;  // all of it lies in sound placed already
  soundPlaced_ = true;
  if (apart < 0) {
    std::vector<const float*> rest(planes, planes + config_.inputChannels);
    for (auto& plane : rest) plane += -apart;
    QueueSoundLocked(rest.data(), frames + static_cast<int>(apart), timestampNs + nsIn(-apart));
    return;
  }
  if (apart > 0) {
    std::vector<float> silence(static_cast<size_t>(std::min(apart, mostApart)));
    std::vector<const float*> silent(config_.inputChannels, silence.data());
    const auto silenceNs = static_cast<std::uint64_t>(nsIn(static_cast<std::int64_t>(silence.size())));
    QueueSoundLocked(silent.data(), static_cast<int>(silence.size()),
                     timestampNs > silenceNs ? timestampNs - silenceNs : 0);
  }
  QueueSoundLocked(planes, frames, timestampNs);
}

void RecordingWriter::QueueSoundLocked(const float* const* planes, int frames, std::uint64_t timestampNs) {
  const int taken = frames > 0 ? end_.TakeSamples(audioSamplesIn_, timestampNs, frames) : 0;
  if (taken > 0) {
    std::vector<std::vector<float>> copy(config_.inputChannels);
    for (int c = 0; c < config_.inputChannels; ++c) copy[c].assign(planes[c], planes[c] + taken);
    audioSamplesIn_ += taken;
    queue_.push_back(Item{nullptr, std::move(copy), false, false});
    wake_.notify_one();
  }
  EndIfReachedLocked();
}

void RecordingWriter::EndIfReachedLocked() {
  if (end_.Reached()) {
    QueueStopLocked(end_.ByLimit());
  } else if (end_.PartlyEnded() && endDeadline_ == std::chrono::steady_clock::time_point{}) {
    endDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndWaitMs);
    wake_.notify_one();
  }
}

void RecordingWriter::QueueStopLocked(bool byItself) {
  if (!accepting_) return;
  accepting_ = false;
  queue_.push_back(Item{nullptr, {}, true, byItself});
  wake_.notify_one();
}

size_t RecordingWriter::QueuedFrames() const {
  std::lock_guard lock(mutex_);
  return queuedFrames_;
}

void RecordingWriter::Stop(std::uint64_t atNs) {
  std::lock_guard lock(mutex_);
  if (!accepting_) return;
  if (atNs == 0) {
    QueueStopLocked(false);
    return;
  }
  end_.StopAt(atNs);
  if (endDeadline_ == std::chrono::steady_clock::time_point{})
    endDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndWaitMs);
  EndIfReachedLocked();
  wake_.notify_one();
}

void RecordingWriter::Join() {
  if (worker_.joinable()) worker_.join();
}

void RecordingWriter::Discard() {
  discarded_ = true;
  Stop();
  Join();
}

void RecordingWriter::Run() {
  for (;;) {
    Item item;
    {
      std::unique_lock lock(mutex_);
      const auto waiting = [this] { return endDeadline_ != std::chrono::steady_clock::time_point{}; };
      const auto ready = [this] { return !queue_.empty(); };
      // A stream that never reaches its end must not hold the recording open for ever.
      while (!ready()) {
        if (!waiting()) {
          wake_.wait(lock);
        } else if (!wake_.wait_until(lock, endDeadline_, ready)) {
          QueueStopLocked(!end_.Stopping());
        }
      }
      item = std::move(queue_.front());
      queue_.pop_front();
      if (item.video) --queuedFrames_;
    }
    std::string error;
    bool ok = true;
    if (item.stop) {
      ok = CoverSkippedEnd(&error);
    } else if (item.video) {
      // Frames past the end a size limit set are not encoded: none of them is written.
      if (!muxer_.LimitReached()) ok = HandleVideo(item.video.get(), &error);
      lastFrame_ = std::move(item.video);
    } else {
      ok = HandleAudio(item.audio, &error);
    }
    totalBytes_ = muxer_.TotalBytes();
    if (!ok) {
      Finish(muxer_.WriteError() ? CodeForWriteError(muxer_.WriteError()) : kStopEncodeError, error, true);
      return;
    }
    if (item.stop) {
      Finish(kStopSuccess, "", item.byItself);
      return;
    }
    if (muxer_.LimitReached()) {
      // Without a picture the file ends here. With one, its end is known now, and the sound still
      // on its way is taken up to it first.
      if (!video_.Context()) {
        Finish(kStopSuccess, "", true);
        return;
      }
      std::lock_guard lock(mutex_);
      end_.EndAfterFrames(muxer_.VideoEndPts(), audioSamplesIn_);
      EndIfReachedLocked();
    }
  }
}

bool RecordingWriter::HandleVideo(AVFrame* frame, std::string* error) {
  bool forceKey = false;
  if (config_.segmentDurationMs > 0) {
    const std::int64_t segmentFrames =
        config_.segmentDurationMs * config_.fpsNum / (std::int64_t{1000} * std::max(1, config_.fpsDen));
    if (segmentFrames > 0 && frame->pts - segmentStartPts_ >= segmentFrames) forceKey = true;
  }
  // Frames inside the encoder still land in this segment once the cut is asked for, so the size
  // they are likely to add counts already. Skipped frames never reached the encoder.
  const std::int64_t written = muxer_.VideoPacketsWritten();
  const std::int64_t inFlight = std::max<std::int64_t>(0, framesToEncoder_ - written);
  if (!muxer_.CutPending() && muxer_.SegmentFull(inFlight, frame->pts)) forceKey = true;
  if (forceKey && !muxer_.CutPending()) {
    if (!CoverSkippedFrames(frame->pts - 1, error)) return false;
    muxer_.RequestCut(frame->pts);
    segmentStartPts_ = frame->pts;
  }
  return EncodeVideo(frame, forceKey, error);
}

bool RecordingWriter::EncodeVideo(AVFrame* frame, bool forceKey, std::string* error) {
  std::vector<PacketPtr> packets;
  ++framesToEncoder_;
  return video_.Encode(frame, forceKey, packets, error) && WritePackets(packets, true, error);
}

bool RecordingWriter::CoverSkippedEnd(std::string* error) {
  std::int64_t lastPlace = 0;
  {
    std::lock_guard lock(mutex_);
    lastPlace = lastTakenPts_;
  }
  return CoverSkippedFrames(lastPlace, error);
}

bool RecordingWriter::CoverSkippedFrames(std::int64_t lastPlace, std::string* error) {
  if (!lastFrame_ || lastFrame_->pts >= lastPlace) return true;
  // No cut here, even past a segment's length: the sound of these frames is in this file already.
  lastFrame_->pts = lastPlace;
  return EncodeVideo(lastFrame_.get(), false, error);
}

bool RecordingWriter::HandleAudio(const std::vector<std::vector<float>>& audio, std::string* error) {
  std::vector<const float*> planes;
  for (const auto& channel : audio) planes.push_back(channel.data());
  std::vector<PacketPtr> packets;
  if (!audio_.Encode(planes.data(), static_cast<int>(audio[0].size()), packets, error)) return false;
  return WritePackets(packets, false, error);
}

bool RecordingWriter::WritePackets(std::vector<PacketPtr>& packets, bool isVideo, std::string* error) {
  for (auto& pkt : packets) {
    const std::int64_t framesInEncoder = framesToEncoder_ - muxer_.VideoPacketsWritten() - 1;
    if (!(isVideo ? muxer_.WriteVideo(std::move(pkt), std::max<std::int64_t>(framesInEncoder, 0), error)
                  : muxer_.WriteAudio(std::move(pkt), error)))
      return false;
  }
  return true;
}

void RecordingWriter::Finish(int code, const std::string& error, bool byItself) {
  finish_gate::Pass();
  {
    std::lock_guard lock(mutex_);
    accepting_ = false;
    queue_.clear();
    queuedFrames_ = 0;
  }
  std::string finishError;
  bool ok = true;
  if (code == kStopSuccess || code == kStopEncodeError) {
    std::vector<PacketPtr> packets;
    if (video_.Context()) ok = video_.Flush(packets, &finishError) && WritePackets(packets, true, &finishError);
    packets.clear();
    if (ok && audio_.Context()) ok = audio_.Flush(packets, &finishError) && WritePackets(packets, false, &finishError);
  }
  ok = muxer_.Finish(&finishError) && ok;
  if (discarded_) {
    std::remove(muxer_.CurrentPath().c_str());
    totalBytes_ = 0;
    return;
  }
  totalBytes_ = muxer_.TotalBytes();
  if (!ok && code == kStopSuccess) code = muxer_.WriteError() ? CodeForWriteError(muxer_.WriteError()) : kStopError;
  if (events_.finished) events_.finished(muxer_.CurrentPath(), code, error.empty() ? finishError : error, byItself);
}

}  // namespace encoder
