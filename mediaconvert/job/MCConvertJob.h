#pragma once
// The description of one conversion: output format, kept streams, codecs, sizes, rates, bit
// rates, effects, time ranges, title page and encoder options. "None" values (-1, 0 or empty)
// make the conversion derive the value from the input. A plain value: copying it copies every
// list, map and text, so a copy never points into the caller's job.
// Threading: a plain value; one thread at a time.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/probe/MediaTagMap.h"
#include "mediaconvert/job/MCEffectParams.h"

// The crop rectangle of the older job fields.
struct MCCropRect {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;

  bool operator==(const MCCropRect&) const = default;
};

// One time range in µs; an end of kMCOpenRangeEnd runs to the end of the input.
using MCTimeRange = std::pair<std::int64_t, std::int64_t>;
using MCTextMap = std::map<std::string, std::string>;

// Codec override slots, one per FFmpeg media type.
inline constexpr int kMCMediaTypeSlots = 5;

struct MCConvertJob {
  // FFmpeg output format name; empty: chosen from the output file name.
  std::string formatName;
  // Video encoders are tried as hardware encoders first.
  bool hardwareEncoding = true;
  bool keepVideo = true;
  bool keepAudio = true;
  bool keepSubtitles = true;
  bool streamCopyAllowed = true;
  std::int64_t videoBitRate = 0;  // bit/s; 0 or below: derived
  // 1, 2, other positive: crf 17, 23, 29; 0 or below: none.
  int videoQuality = 2;
  int outputWidth = -1;  // below 1: from the input
  int outputHeight = -1;
  bool keepAspect = true;  // older field
  std::string subtitleFile;  // older field
  int flacCompressionLevel = -1;  // not 0: "compression_level"
  int vorbisQuality = 0;  // not 0: "global_quality" = quality × 118
  double audioBitRate = -1.0;  // kbit/s; 0 or below: derived
  int sampleRate = -1;  // below 1: from the input
  int channels = -1;
  bool logoOn = false;  // older field
  std::string logoPictureFile;  // older field
  // Not 1.0: the video bit rate is the input's times this factor.
  float videoBitRateScale = 1.0f;
  // Divides the input frame time when surplus frames are dropped.
  double frameSlotDivisor = 1.0;
  std::vector<MCTimeRange> ranges;
  // Restored before each input of the older audio conversion.
  std::vector<MCTimeRange> secondRanges;
  MediaTagMap tags;
  MCTextMap secondTextMap;
  // Held by value so that a copy of the job never refers to the caller's rectangle.
  std::optional<MCCropRect> cropRect;  // older field
  std::string backgroundAudioFile;  // older field
  MCEffectParams effects;
  // Countdown reload of the progress reports.
  int progressInterval = 1;
  std::int64_t titleStart = 0;  // µs, position of the title picture in the title media
  std::int64_t titleDuration = 0;  // µs
  bool titleKeepAspect = false;
  double titleRotation = 0.0;  // degrees, taken as a whole number
  std::string titleMediaFile;
  // false: a failed write of a copied stream is ignored unless the disk is full.
  bool strict = true;
  bool timestampCorrection = true;
  // FFmpeg codec ids by media type (video, audio, data, subtitle, attachment); 0: the format's default.
  std::array<int, kMCMediaTypeSlots> codecOverrides{};
  MCTextMap videoEncoderOptions;
  MCTextMap audioEncoderOptions;

  // Copies each older field that differs from a default job's into the effect parameters.
  void ApplyOlderFields();

  bool operator==(const MCConvertJob&) const = default;
};
