#pragma once
// Writes a recording's packets into one file or a series of segment files. Each segment starts
// at a video key frame and at time 0; sound is held back until the video has passed it, so that
// the packets around a cut land in the file they belong to. Sound reaches the muxer later than
// the video of the same moment, so at a cut the old file stays open, and the new segment's video
// waits, until the sound has passed the cut: each sound packet goes whole into the file in which
// it starts, and none is lost or written twice.
//
// Threading: one thread at a time (the writer's worker).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/encoder/EncoderConfig.h"
#include "platform/encoder/MediaFile.h"
#include "platform/encoder/ffmpeg_ptr.h"

namespace encoder {

class SegmentedMuxer {
 public:
  using SegmentFinished = std::function<void(const std::string& path)>;

  bool Open(const EncoderConfig& config, const AVCodecContext* video, const AVCodecContext* audio,
            SegmentFinished onSegmentFinished, std::string* error);
  // The first video key frame at or after `pts` (video time base) starts the next segment.
  void RequestCut(std::int64_t pts) { cutPts_ = pts; }
  // Until the new segment has started.
  bool CutPending() const { return cutPts_ >= 0 || cutWaitsForSound_; }
  // The current segment has reached the configured segment size, counting `pendingBytes` that
  // are still inside the encoder, up to half the segment size.
  bool SegmentFull(std::int64_t pendingBytes = 0) const;
  std::int64_t VideoPacketsWritten() const { return videoPackets_; }
  // The bytes `frames` more video packets are likely to add, from the size of a packet lately: an
  // average over about one group of pictures, so that it follows the rate control after a burst of
  // skipped frames. The key frame that opens a file is left out of it, and it is counted over no
  // more frames than it was taken from: a one-off large frame at the start (that key frame over a
  // busy picture, a change of scene) taken for the size of every frame in the encoder would fill
  // the segment at once and close it long before its size.
  double ExpectedVideoBytes(std::int64_t frames) const;
  bool WriteVideo(PacketPtr pkt, std::string* error);
  bool WriteAudio(PacketPtr pkt, std::string* error);
  // Writes what is held back and closes the current file; its path stays CurrentPath().
  bool Finish(std::string* error);

  std::int64_t TotalBytes() const { return closedBytes_ + (file_ ? file_->Bytes() : 0); }
  const std::string& CurrentPath() const { return path_; }
  // The FFmpeg error that stopped writing (AVERROR(ENOSPC) for a full disk), else 0.
  int WriteError() const { return writeError_; }

 private:
  bool OpenFile(std::string* error);
  bool Cut(std::string* error);
  bool StartNextSegment(std::string* error);
  bool WriteVideoNow(PacketPtr pkt, std::string* error);
  void NoteVideoPacketSize(int bytes);
  bool WriteAudioUpTo(std::int64_t audioPts, std::string* error);
  bool WriteRebased(AVPacket* pkt, bool isVideo, std::string* error);
  bool Failed(const std::string& what, std::string* error);

  EncoderConfig config_;
  const AVCodecContext* video_ = nullptr;
  const AVCodecContext* audio_ = nullptr;
  SegmentFinished onSegmentFinished_;
  std::unique_ptr<MediaFile> file_;
  std::string path_;
  int segmentIndex_ = 0;
  std::int64_t closedBytes_ = 0;
  std::int64_t cutPts_ = -1;
  std::int64_t videoStart_ = 0;  // segment start, video time base
  std::int64_t audioStart_ = 0;  // segment start, audio time base
  std::deque<PacketPtr> heldAudio_;
  std::int64_t heldAudioBytes_ = 0;
  // A cut whose key frame has arrived while sound from before it is still to come.
  bool cutWaitsForSound_ = false;
  std::int64_t nextVideoStart_ = 0;
  std::int64_t nextAudioStart_ = 0;
  std::deque<PacketPtr> nextSegmentVideo_;
  int writeError_ = 0;
  std::int64_t videoPackets_ = 0;
  std::int64_t sizedPackets_ = 0;  // the packets recentPacketBytes_ was taken from
  double recentPacketBytes_ = 0;
};

}  // namespace encoder
