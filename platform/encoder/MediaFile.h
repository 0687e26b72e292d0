#pragma once
// One output file of a recording: the muxer with its video and audio streams. Files are written
// so that a recording cut off at any moment still plays up to its last second or so: MP4 and MOV
// as fragments of at most a second, Matroska in clusters of a second, every packet flushed.
//
// Threading: one thread at a time.
#include <cstdint>
#include <string>

#include "platform/encoder/ffmpeg_ptr.h"

struct AVFormatContext;
struct AVStream;

namespace encoder {

class MediaFile {
 public:
  ~MediaFile();
  // `path` must exist already (claimed empty by the caller); it is overwritten in place.
  bool Open(const std::string& path, const std::string& formatName, const AVCodecContext* video,
            const AVCodecContext* audio, std::string* error);
  // The packet is in `timeBase`; it is rescaled to the stream's. False on a write error.
  bool Write(AVPacket* pkt, bool isVideo, AVRational timeBase);
  // Writes the trailer and closes; false when that failed. A file whose writing failed keeps what
  // was written completely, or is removed when that is none of its packets.
  bool Close();
  // Bytes written so far, counting packets the muxer still holds back (a cluster or fragment in
  // the making), so that size limits see data as soon as it is handed over.
  std::int64_t Bytes() const;
  // The size the file is likely to have once closed when `morePackets` more packets of `moreBytes`
  // bytes in all go in: the packets, and what the container adds to each and at its end, judged
  // on the generous side so that a file kept within a size by it stays within it.
  std::int64_t ExpectedClosedBytes(std::int64_t morePackets, std::int64_t moreBytes) const;
  const std::string& Path() const { return path_; }
  // The FFmpeg error of the last failed write (AVERROR(ENOSPC) when the disk is full), else 0.
  int Error() const { return error_; }

 private:
  void Release();
  void KeepWhatWasWritten();  // after a failed write

  AVFormatContext* ctx_ = nullptr;
  AVStream* video_ = nullptr;
  AVStream* audio_ = nullptr;
  std::string path_;
  std::int64_t closedBytes_ = 0;
  // Size of the file after the last write that fully succeeded: a failed write (a full disk)
  // may leave part of a fragment behind, which is cut off again so the file ends cleanly.
  std::int64_t completeBytes_ = 0;
  std::int64_t headerBytes_ = 0;
  std::int64_t packetBytes_ = 0;
  std::int64_t packets_ = 0;
  int error_ = 0;
};

}  // namespace encoder
