#include "platform/encoder/SegmentedMuxer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/encoder/output_paths.h"

extern "C" {
#include <libavutil/mathematics.h>
}

namespace encoder {
namespace {

// Sizes of the video packets lately, kept to judge the frames inside the encoder by: more than an
// encoder holds.
constexpr size_t kRecentPackets = 240;
// Packets enough to judge the size of a common one by: the first few of a recording are often
// key frames of a picture just shown.
constexpr size_t kPacketsToJudgeBy = 8;
// The sound still to come is judged this much (in percent) above its rate so far: its packets vary.
constexpr std::int64_t kSoundRoomPercent = 125;

}  // namespace

bool SegmentedMuxer::Open(const EncoderConfig& config, const AVCodecContext* video, const AVCodecContext* audio,
                          SegmentFinished onSegmentFinished, std::string* error) {
  config_ = config;
  video_ = video;
  audio_ = audio;
  onSegmentFinished_ = std::move(onSegmentFinished);
  return OpenFile(error);
}

bool SegmentedMuxer::OpenFile(std::string* error) {
  ++segmentIndex_;
  const std::string wanted = config_.Segmented()
                                 ? SegmentPath(config_.segmentDir, config_.segmentName, segmentIndex_, config_.formatName)
                                 : config_.url;
  path_ = ClaimFreePath(wanted);
  if (path_.empty()) {
    writeError_ = AVERROR(errno);
    *error = "cannot create " + wanted + ": " + std::strerror(errno);
    return false;
  }
  file_ = std::make_unique<MediaFile>();
  if (!file_->Open(path_, config_.formatName, video_, audio_, error)) {
    writeError_ = file_->Error();
    // The name was claimed for this file alone: a file that could not be begun is not left empty.
    file_.reset();
    std::remove(path_.c_str());
    return false;
  }
  return true;
}

bool SegmentedMuxer::SegmentFull(std::int64_t framesInEncoder, std::int64_t untilPts) const {
  if (config_.segmentSizeBytes <= 0 || !file_) return false;
  // Sound held back for the video to pass it lands in this file too, and so does the sound still
  // to come up to the cut.
  const Pending sound = untilPts >= 0 ? ExpectedAudioUpTo(untilPts) : Pending{};
  const std::int64_t packets = framesInEncoder + static_cast<std::int64_t>(heldAudio_.size()) + sound.packets;
  const std::int64_t bytes = ExpectedVideoBytes(framesInEncoder) + heldAudioBytes_ + sound.bytes;
  return file_->ExpectedClosedBytes(packets, bytes) >= config_.segmentSizeBytes;
}

bool SegmentedMuxer::FitsLimit(std::int64_t packets, std::int64_t bytes) const {
  return closedBytes_ + file_->ExpectedClosedBytes(packets, bytes) <= config_.limitSizeBytes;
}

SegmentedMuxer::Pending SegmentedMuxer::ExpectedAudioUpTo(std::int64_t videoPts) const {
  if (!audio_ || !video_) return {};
  const std::int64_t ticks = av_rescale_q(videoPts, video_->time_base, audio_->time_base) - audioEnd_;
  if (ticks <= 0) return {};
  const double secondsPerTick = av_q2d(audio_->time_base);
  // The rate so far, or before any sound the encoder's own, or that of uncompressed sound.
  double bytesPerTick = static_cast<double>(audio_->bit_rate) / 8 * secondsPerTick;
  if (audioTicksSeen_ > 0) bytesPerTick = std::max(bytesPerTick, static_cast<double>(audioBytesSeen_) / audioTicksSeen_);
  if (bytesPerTick <= 0) bytesPerTick = 4.0 * audio_->ch_layout.nb_channels * audio_->sample_rate * secondsPerTick;
  const auto bytes = static_cast<std::int64_t>(static_cast<double>(ticks) * bytesPerTick) * kSoundRoomPercent / 100;
  return {ticks / std::max(1, audio_->frame_size) + 1, bytes};
}

bool SegmentedMuxer::RunFits() const {
  // The run, and the sound of its time: held back already, or still to come.
  std::int64_t packets = static_cast<std::int64_t>(run_.size());
  std::int64_t bytes = runBytes_;
  if (audio_) {
    const std::int64_t end = av_rescale_q(runEnd_, video_->time_base, audio_->time_base);
    for (const PacketPtr& held : heldAudio_) {
      if (held->pts >= end) break;
      ++packets;
      bytes += held->size;
    }
  }
  const Pending sound = ExpectedAudioUpTo(runEnd_);
  return FitsLimit(packets + sound.packets, bytes + sound.bytes);
}

bool SegmentedMuxer::Failed(const std::string& what, std::string* error) {
  writeError_ = file_ ? file_->Error() : writeError_;
  *error = what + " " + path_ + ": " + AvErrorText(writeError_);
  return false;
}

bool SegmentedMuxer::Cut(std::string* error) {
  const std::string finished = path_;
  const bool closed = file_->Close();
  closedBytes_ += file_->Bytes();
  if (!closed) return Failed("cannot finish", error);
  file_.reset();
  if (onSegmentFinished_) onSegmentFinished_(finished);
  return OpenFile(error);
}

bool SegmentedMuxer::WriteRebased(AVPacket* pkt, bool isVideo, std::string* error) {
  const std::int64_t start = isVideo ? videoStart_ : audioStart_;
  if (pkt->pts != AV_NOPTS_VALUE) pkt->pts -= start;
  if (pkt->dts != AV_NOPTS_VALUE) pkt->dts -= start;
  const AVRational tb = isVideo ? video_->time_base : audio_->time_base;
  if (!file_->Write(pkt, isVideo, tb)) return Failed("cannot write", error);
  return true;
}

bool SegmentedMuxer::WriteAudioUpTo(std::int64_t audioPts, std::string* error) {
  while (!heldAudio_.empty() && heldAudio_.front()->pts < audioPts) {
    PacketPtr pkt = std::move(heldAudio_.front());
    heldAudio_.pop_front();
    heldAudioBytes_ -= pkt->size;
    if (soundFull_) continue;
    // Sound beyond the room kept for it: the recording ends with the picture written so far.
    if (config_.limitSizeBytes > 0 && !FitsLimit(1, pkt->size)) {
      soundFull_ = limitReached_ = true;
      continue;
    }
    if (!WriteRebased(pkt.get(), false, error)) return false;
  }
  return true;
}

bool SegmentedMuxer::WriteVideoNow(PacketPtr pkt, std::string* error) {
  const std::int64_t dts = pkt->dts != AV_NOPTS_VALUE ? pkt->dts : pkt->pts;
  if (!WriteRebased(pkt.get(), true, error)) return false;
  if (!audio_) return true;
  return WriteAudioUpTo(av_rescale_q(dts, video_->time_base, audio_->time_base) + 1, error);
}

bool SegmentedMuxer::StartNextSegment(std::string* error) {
  cutWaitsForSound_ = false;
  if (!Cut(error)) return false;
  videoStart_ = nextVideoStart_;
  audioStart_ = nextAudioStart_;
  while (!nextSegmentVideo_.empty()) {
    PacketPtr pkt = std::move(nextSegmentVideo_.front());
    nextSegmentVideo_.pop_front();
    if (!WriteVideoNow(std::move(pkt), error)) return false;
  }
  return true;
}

std::int64_t SegmentedMuxer::ExpectedVideoBytes(std::int64_t frames) const {
  std::int64_t bytes = 0;
  for (auto it = recentPacketSizes_.rbegin(); it != recentPacketSizes_.rend() && frames > 0; ++it, --frames)
    bytes += *it;
  if (frames <= 0 || recentPacketSizes_.size() < kPacketsToJudgeBy) return bytes;
  // More frames than packets seen yet: the rest at the size of a common packet among them.
  std::vector<int> sizes(recentPacketSizes_.begin(), recentPacketSizes_.end());
  std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
  return bytes + frames * sizes[sizes.size() / 2];
}

void SegmentedMuxer::NoteVideoPacketSize(int bytes) {
  recentPacketSizes_.push_back(bytes);
  if (recentPacketSizes_.size() > kRecentPackets) recentPacketSizes_.pop_front();
}

void SegmentedMuxer::NoteAudioPacket(const AVPacket* pkt) {
  const std::int64_t ticks = pkt->duration > 0 ? pkt->duration : std::max(1, audio_->frame_size);
  audioBytesSeen_ += pkt->size;
  audioTicksSeen_ += ticks;
  audioEnd_ = std::max(audioEnd_, pkt->pts + ticks);
}

bool SegmentedMuxer::WriteVideo(PacketPtr pkt, std::int64_t framesInEncoder, std::string* error) {
  framesInEncoder_ = framesInEncoder;
  if (config_.limitSizeBytes <= 0) return WriteVideoPacket(std::move(pkt), error);
  if (limitReached_) return true;
  // A packet shown after every packet before it closes the run before it.
  if (pkt->pts > latestPts_ && !run_.empty() && !WriteRun(error)) return false;
  if (limitReached_) return true;
  latestPts_ = std::max(latestPts_, pkt->pts);
  runEnd_ = std::max(runEnd_, pkt->pts + std::max<std::int64_t>(pkt->duration, 1));
  runBytes_ += pkt->size;
  run_.push_back(std::move(pkt));
  return true;
}

bool SegmentedMuxer::WriteRun(std::string* error) {
  if (!RunFits()) {
    limitReached_ = true;
    run_.clear();
    return true;
  }
  videoEndPts_ = runEnd_;
  runBytes_ = 0;
  while (!run_.empty()) {
    PacketPtr pkt = std::move(run_.front());
    run_.pop_front();
    if (!WriteVideoPacket(std::move(pkt), error)) return false;
  }
  return true;
}

bool SegmentedMuxer::WriteVideoPacket(PacketPtr pkt, std::string* error) {
  const bool key = (pkt->flags & AV_PKT_FLAG_KEY) != 0;
  bool startsSegment = !cutWaitsForSound_ && cutPts_ >= 0 && key && pkt->pts >= cutPts_;
  // A cut by size was asked for on a guess of the frames then inside the encoder. Judged again now,
  // with those frames written, a segment that still has room for the frames inside the encoder
  // now goes on to a later key frame: a picture that went still would otherwise end segment after
  // segment soon after its start.
  if (startsSegment && config_.segmentDurationMs <= 0 && !SegmentFull(framesInEncoder_, pkt->pts + framesInEncoder_)) {
    cutPts_ = -1;
    startsSegment = false;
  }
  if (!startsSegment && !(key && videoPackets_ == 0)) NoteVideoPacketSize(pkt->size);
  ++videoPackets_;
  if (cutWaitsForSound_) {
    nextSegmentVideo_.push_back(std::move(pkt));
    return true;
  }
  if (startsSegment) {
    cutPts_ = -1;
    nextVideoStart_ = pkt->pts;
    nextAudioStart_ = audio_ ? av_rescale_q(pkt->pts, video_->time_base, audio_->time_base) : 0;
    nextSegmentVideo_.push_back(std::move(pkt));
    if (audio_ && !WriteAudioUpTo(nextAudioStart_, error)) return false;
    cutWaitsForSound_ = true;
    // Without sound, or with sound past the cut held back already, the new segment starts now.
    if (!audio_ || !heldAudio_.empty()) return StartNextSegment(error);
    return true;
  }
  return WriteVideoNow(std::move(pkt), error);
}

bool SegmentedMuxer::WriteAudio(PacketPtr pkt, std::string* error) {
  NoteAudioPacket(pkt.get());
  if (limitReached_ && (!video_ || pkt->pts >= av_rescale_q(videoEndPts_, video_->time_base, audio_->time_base)))
    return true;
  if (video_) {
    if (cutWaitsForSound_) {
      if (pkt->pts < nextAudioStart_) return WriteRebased(pkt.get(), false, error);
      heldAudioBytes_ += pkt->size;
      heldAudio_.push_back(std::move(pkt));
      return StartNextSegment(error);
    }
    heldAudioBytes_ += pkt->size;
    heldAudio_.push_back(std::move(pkt));
    return true;
  }
  // Sound only: segments are cut between any two packets.
  const std::int64_t segmentSamples = config_.segmentDurationMs * audio_->sample_rate / 1000;
  if (config_.Segmented() && ((segmentSamples > 0 && pkt->pts - audioStart_ >= segmentSamples) || SegmentFull(0, -1))) {
    if (!Cut(error)) return false;
    audioStart_ = pkt->pts;
  }
  if (config_.limitSizeBytes > 0 && !FitsLimit(1, pkt->size)) {
    limitReached_ = true;
    return true;
  }
  return WriteRebased(pkt.get(), false, error);
}

bool SegmentedMuxer::Finish(std::string* error) {
  if (!file_) return writeError_ == 0;
  bool ok = limitReached_ || run_.empty() || WriteRun(error);
  ok = ok && (!cutWaitsForSound_ || StartNextSegment(error));
  if (!file_) return false;
  const bool endsWithPicture = limitReached_ && video_ && audio_;
  ok = ok && WriteAudioUpTo(endsWithPicture ? av_rescale_q(videoEndPts_, video_->time_base, audio_->time_base)
                                            : INT64_MAX,
                            error);
  const bool closed = file_->Close();
  closedBytes_ += file_->Bytes();
  if (ok && !closed) ok = Failed("cannot finish", error);
  file_.reset();
  return ok;
}

}  // namespace encoder
