#pragma once
// A media file opened for reading, and the probe that tells what it holds: container, streams,
// durations, bit rates and tags, over FFmpeg with MediaInfo as the second opinion.
// Threading: one thread at a time.
#include <memory>
#include <string>

#include "engine/media/demux/MCDeMuxerBase.h"
#include "engine/media/probe/MediaFileInfo.h"

struct AVFormatContext;
struct AVStream;

// The description of an opened input with its chosen streams (any of them null), as the probe
// makes it; shared by the file objects that open inputs themselves.
std::unique_ptr<MediaFileInfo> DescribeMediaFile(AVFormatContext* context, const std::wstring& path, AVStream* audio,
                                                 AVStream* video, bool hasSubtitle);

// The clockwise rotation (degrees, not reduced to one turn) the stream's display matrix asks for;
// 0 without a matrix or when it holds no rotation.
double StreamRotationDegrees(const AVStream* stream);

class MCFFMpegFilePlus {
 public:
  MCFFMpegFilePlus();

  // Null for a null path or a file FFmpeg cannot open (the demuxer's error record says why).
  std::unique_ptr<MediaFileInfo> ProbeMediaFile(const char* utf8Path);

  // The chosen streams of the opened file; null when it has none of that kind.
  AVStream* GetAudioStream() const;
  AVStream* GetVideoStream() const;
  AVStream* GetSubtitleStream() const;

  MCDeMuxerBase& Demuxer() const { return *demuxer_; }
  const std::wstring& Path() const { return path_; }

 private:
  AVStream* StreamAt(int index) const;

  std::unique_ptr<MCDeMuxerBase> demuxer_;
  std::wstring path_;
};
