#include "platform/encoder/RecordingWriter.h"

#include <algorithm>
#include <cerrno>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

namespace encoder {
namespace {

int CodeForWriteError(int averror) { return averror == AVERROR(ENOSPC) ? kStopNoSpace : kStopError; }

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
  if (withVideo && !video_.Open(config, AV_PIX_FMT_YUV420P, muxer, error)) return false;
  if (withAudio && !audio_.Open(config, muxer, error)) return false;
  auto onSegment = [this](const std::string& path) {
    if (events_.segmentFinished) events_.segmentFinished(path);
  };
  if (!muxer_.Open(config, withVideo ? video_.Context() : nullptr, withAudio ? audio_.Context() : nullptr, onSegment,
                   error))
    return false;
  {
    std::lock_guard lock(mutex_);
    accepting_ = true;
  }
  worker_ = std::thread([this] { Run(); });
  return true;
}

void RecordingWriter::PushVideo(const std::uint8_t* const planes[3], const int linesizes[3]) {
  const std::int64_t pts = nextVideoPts_++;
  if (!video_.Context()) return;
  {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    if (queuedFrames_ >= kMaxQueuedFrames) {
      ++skippedFrames_;
      return;
    }
  }
  FramePtr frame(av_frame_alloc());
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = config_.width;
  frame->height = config_.height;
  if (av_frame_get_buffer(frame.get(), 0) < 0) {
    ++skippedFrames_;
    return;
  }
  av_image_copy(frame->data, frame->linesize, const_cast<const std::uint8_t**>(planes), linesizes,
                AV_PIX_FMT_YUV420P, config_.width, config_.height);
  frame->pts = pts;
  std::lock_guard lock(mutex_);
  if (!accepting_) return;
  ++queuedFrames_;
  queue_.push_back(Item{std::move(frame), {}, false});
  wake_.notify_one();
}

void RecordingWriter::PushAudio(const float* const* planes, int frames) {
  if (!audio_.Context() || frames <= 0) return;
  std::vector<std::vector<float>> copy(config_.inputChannels);
  for (int c = 0; c < config_.inputChannels; ++c) copy[c].assign(planes[c], planes[c] + frames);
  std::lock_guard lock(mutex_);
  if (!accepting_) return;
  queue_.push_back(Item{nullptr, std::move(copy), false});
  wake_.notify_one();
}

size_t RecordingWriter::QueuedFrames() const {
  std::lock_guard lock(mutex_);
  return queuedFrames_;
}

void RecordingWriter::Stop() {
  std::lock_guard lock(mutex_);
  if (!accepting_) return;
  accepting_ = false;
  queue_.push_back(Item{nullptr, {}, true});
  wake_.notify_one();
}

void RecordingWriter::Join() {
  if (worker_.joinable()) worker_.join();
}

void RecordingWriter::Run() {
  for (;;) {
    Item item;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return !queue_.empty(); });
      item = std::move(queue_.front());
      queue_.pop_front();
      if (item.video) --queuedFrames_;
    }
    if (item.stop) {
      Finish(kStopSuccess, "", false);
      return;
    }
    std::string error;
    const bool ok = item.video ? HandleVideo(item.video.get(), &error) : HandleAudio(item.audio, &error);
    totalBytes_ = muxer_.TotalBytes();
    if (!ok) {
      Finish(muxer_.WriteError() ? CodeForWriteError(muxer_.WriteError()) : kStopEncodeError, error, true);
      return;
    }
    if (LimitReached()) {
      Finish(kStopSuccess, "", true);
      return;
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
  // they are likely to add counts already.
  const std::int64_t written = muxer_.VideoPacketsWritten();
  const std::int64_t inFlight = std::max<std::int64_t>(0, frame->pts - written);
  const std::int64_t pendingBytes = written > 0 ? inFlight * (muxer_.VideoBytesWritten() / written) : 0;
  if (!muxer_.CutPending() && muxer_.SegmentFull(pendingBytes)) forceKey = true;
  if (forceKey && !muxer_.CutPending()) {
    muxer_.RequestCut(frame->pts);
    segmentStartPts_ = frame->pts;
  }
  std::vector<PacketPtr> packets;
  if (!video_.Encode(frame, forceKey, packets, error)) return false;
  encodedFrames_ = frame->pts + 1;
  return WritePackets(packets, true, error);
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
    if (!(isVideo ? muxer_.WriteVideo(std::move(pkt), error) : muxer_.WriteAudio(std::move(pkt), error)))
      return false;
  }
  return true;
}

bool RecordingWriter::LimitReached() const {
  if (config_.limitSizeBytes > 0 && muxer_.TotalBytes() >= config_.limitSizeBytes) return true;
  if (config_.limitDurationMs <= 0) return false;
  if (video_.Context()) {
    return encodedFrames_ * 1000 * std::max(1, config_.fpsDen) >= config_.limitDurationMs * config_.fpsNum;
  }
  return audio_.InputSamples() * 1000 >= config_.limitDurationMs * config_.inputSampleRate;
}

void RecordingWriter::Finish(int code, const std::string& error, bool byItself) {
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
  totalBytes_ = muxer_.TotalBytes();
  if (!ok && code == kStopSuccess) code = muxer_.WriteError() ? CodeForWriteError(muxer_.WriteError()) : kStopError;
  if (events_.finished) events_.finished(muxer_.CurrentPath(), code, error.empty() ? finishError : error, byItself);
}

}  // namespace encoder
