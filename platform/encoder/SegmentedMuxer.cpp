#include "platform/encoder/SegmentedMuxer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/encoder/output_paths.h"

extern "C" {
#include <libavutil/mathematics.h>
}

namespace encoder {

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
    return false;
  }
  return true;
}

bool SegmentedMuxer::SegmentFull(std::int64_t pendingBytes) const {
  // Sound held back for the video to pass it lands in this file too. What is still in the encoder
  // is a guess from the frames before it, and counts for half a segment at most: frames that turn
  // out far smaller than those (a busy picture that went still) would otherwise leave segment
  // after segment holding little more than them.
  const std::int64_t pending = std::min(pendingBytes, config_.segmentSizeBytes / 2);
  return config_.segmentSizeBytes > 0 && file_ &&
         file_->Bytes() + heldAudioBytes_ + pending >= config_.segmentSizeBytes;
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

double SegmentedMuxer::ExpectedVideoBytes(std::int64_t frames) const {
  return static_cast<double>(std::min(frames, sizedPackets_)) * recentPacketBytes_;
}

void SegmentedMuxer::NoteVideoPacketSize(int bytes) {
  const double window = std::min<double>(static_cast<double>(++sizedPackets_), std::max(1, config_.gopSize));
  recentPacketBytes_ += (bytes - recentPacketBytes_) / window;
}

bool SegmentedMuxer::WriteVideo(PacketPtr pkt, std::string* error) {
  const bool key = (pkt->flags & AV_PKT_FLAG_KEY) != 0;
  const bool startsSegment = !cutWaitsForSound_ && cutPts_ >= 0 && key && pkt->pts >= cutPts_;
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
  if (config_.Segmented() && ((segmentSamples > 0 && pkt->pts - audioStart_ >= segmentSamples) || SegmentFull())) {
    if (!Cut(error)) return false;
    audioStart_ = pkt->pts;
  }
  return WriteRebased(pkt.get(), false, error);
}

bool SegmentedMuxer::Finish(std::string* error) {
  if (!file_) return writeError_ == 0;
  bool ok = !cutWaitsForSound_ || StartNextSegment(error);
  if (!file_) return false;
  ok = ok && WriteAudioUpTo(INT64_MAX, error);
  const bool closed = file_->Close();
  closedBytes_ += file_->Bytes();
  if (ok && !closed) ok = Failed("cannot finish", error);
  file_.reset();
  return ok;
}

}  // namespace encoder
