#pragma once
// Everything the probe learnt about a media file. A plain record owned by whoever asked.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/probe/MediaTagMap.h"
#include "engine/media/probe/media_stream_info.h"

struct MediaFileInfo {
  MediaTagMap tags;
  std::wstring path;
  // The input format's name in lower case, and the names it lists (e.g. "mov,mp4,m4a,…").
  std::wstring formatName;
  std::vector<std::wstring> formatNames;
  double duration = -1.0;  // seconds; -1 until known
  std::int64_t fileSize = 0;
  bool hasVideo = false;
  bool hasAudio = false;
  bool hasSubtitle = false;
  AudioStreamInfo audio;
  VideoStreamInfo video;

  // Whether the path's extension is one of the format's names (with "m4r", "wma", "aifc" and
  // "mp2" read as the formats FFmpeg names them by).
  bool ExtensionMatchesFormat() const;
};

// Stream flag of MCTimestampToMs for the audio stream; any other value means the video stream.
inline constexpr int kAudioTimestamp = -1;
// A timestamp of the file's audio (negative flag) or video stream in milliseconds.
std::int64_t MCTimestampToMs(const MediaFileInfo& info, std::int64_t timestamp, int streamFlag);

// False for files whose formats hold no tags ("ac3", "mp2", "amr") or without an extension.
bool SupportsTags(const std::wstring& path);
bool IsNotWavOrAacFile(const std::wstring& path);
