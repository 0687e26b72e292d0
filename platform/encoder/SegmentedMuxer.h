#pragma once
// Writes a recording's packets into one file or a series of segment files. Each segment starts
// at a video key frame and at time 0; sound is held back until the video has passed it, so that
// the packets around a cut land in the file they belong to. Sound reaches the muxer later than
// the video of the same moment, so at a cut the old file stays open, and the new segment's video
// waits, until the sound has passed the cut: each sound packet goes whole into the file in which
// it starts, and none is lost or written twice.
//
// With a size limit, the recording's files together never pass it: video packets are written in
// runs, each from a packet shown after every packet before it up to the next such packet (so that
// a run leaves no earlier picture still to come), and a run only once it fits together with the
// sound of its time, which comes later. The first run that does not fit ends the picture before
// it; sound is kept up to that end while it fits, and nothing after it is written.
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
  // The first video key frame at or after `pts` (video time base) starts the next segment. A cut
  // by size is judged again when that key frame comes out: a segment that still has room for the
  // frames then inside the encoder goes on, and CutPending() turns false for a later request.
  void RequestCut(std::int64_t pts) { cutPts_ = pts; }
  // Until the new segment has started.
  bool CutPending() const { return cutPts_ >= 0 || cutWaitsForSound_; }
  // The current segment, once closed, would reach the configured segment size with what is still
  // to come into it: `framesInEncoder` frames, and the sound up to `untilPts` (video time base; -1
  // for none).
  bool SegmentFull(std::int64_t framesInEncoder, std::int64_t untilPts) const;
  std::int64_t VideoPacketsWritten() const { return videoPackets_; }
  // `framesInEncoder`: the frames still inside the encoder once this packet came out.
  bool WriteVideo(PacketPtr pkt, std::int64_t framesInEncoder, std::string* error);
  bool WriteAudio(PacketPtr pkt, std::string* error);
  // Writes what is held back and closes the current file; its path stays CurrentPath().
  bool Finish(std::string* error);

  std::int64_t TotalBytes() const { return closedBytes_ + (file_ ? file_->Bytes() : 0); }
  // The size limit ended the recording's picture (or its sound, without a picture): nothing more
  // is written but the sound up to VideoEndPts().
  bool LimitReached() const { return limitReached_; }
  // Where the picture ends once the limit was reached, in frames (video time base).
  std::int64_t VideoEndPts() const { return videoEndPts_; }
  const std::string& CurrentPath() const { return path_; }
  // The FFmpeg error that stopped writing (AVERROR(ENOSPC) for a full disk), else 0.
  int WriteError() const { return writeError_; }

 private:
  // Packets still to come, and their bytes.
  struct Pending {
    std::int64_t packets = 0;
    std::int64_t bytes = 0;
  };

  bool OpenFile(std::string* error);
  bool Cut(std::string* error);
  bool StartNextSegment(std::string* error);
  bool WriteVideoPacket(PacketPtr pkt, std::string* error);
  bool WriteVideoNow(PacketPtr pkt, std::string* error);
  bool WriteRun(std::string* error);
  bool RunFits() const;
  bool FitsLimit(std::int64_t packets, std::int64_t bytes) const;
  void NoteVideoPacketSize(int bytes);
  void NoteAudioPacket(const AVPacket* pkt);
  // The bytes `frames` more video packets are likely to add: the sizes of as many packets lately,
  // so that it follows the picture and the rate control. The key frame that opens a file is left
  // out of it, and frames beyond the packets seen count at the size of a common one among them,
  // once there are a few to judge by: a one-off large frame at the start (that key frame over a
  // busy picture, a change of scene) taken for the size of every frame in the encoder would fill
  // the segment at once and close it long before its size.
  std::int64_t ExpectedVideoBytes(std::int64_t frames) const;
  // The sound still to come up to `videoPts` (video time base), with room to spare.
  Pending ExpectedAudioUpTo(std::int64_t videoPts) const;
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
  std::deque<int> recentPacketSizes_;  // newest last
  std::int64_t framesInEncoder_ = 0;   // as the last video packet came out
  std::int64_t audioBytesSeen_ = 0;
  std::int64_t audioTicksSeen_ = 0;  // their duration, audio time base
  std::int64_t audioEnd_ = 0;        // the end of the last sound packet handed in, audio time base
  // With a size limit: the run of video packets not yet written, its bytes and the end of its
  // time, the latest time of any video packet, and where the picture ends once the limit is
  // reached (with the sound, where its room ran out first).
  std::deque<PacketPtr> run_;
  std::int64_t runBytes_ = 0;
  std::int64_t runEnd_ = 0;
  std::int64_t latestPts_ = -1;
  bool limitReached_ = false;
  bool soundFull_ = false;
  std::int64_t videoEndPts_ = 0;
};

}  // namespace encoder
