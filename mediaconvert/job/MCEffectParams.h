#pragma once
// The picture and sound effects of one conversion. The job holds one; each converter holds its own
// copy (as MCConvertParams), so a plain value with every text owned.
// Threading: a plain value; one thread at a time.
#include <cstdint>
#include <limits>
#include <string>

// A time-range end that means "to the end of the input".
inline constexpr std::int64_t kMCOpenRangeEnd = std::numeric_limits<std::int64_t>::max();
// Crop x of a job that crops nothing.
inline constexpr int kMCNoCrop = -1;

struct MCEffectParams {
  double speed = 1.0;
  double contrast = 1.0;
  double brightness = 0.0;
  double saturation = 1.0;
  double redBalance = 0.0;
  double greenBalance = 0.0;
  double blueBalance = 0.0;
  std::string backgroundAudioFile;
  std::string subtitleFile;
  std::int64_t backgroundAudioStart = 0;  // µs
  std::int64_t backgroundAudioEnd = kMCOpenRangeEnd;  // µs
  double volume = 1.0;
  double backgroundAudioVolume = 1.0;
  int rotation = 0;  // degrees
  // A stream is copied without re-encoding only while this is 0.
  int secondInteger = 0;
  bool logoOn = false;
  std::string logoPictureFile;
  int cropWidth = kMCNoCrop;
  int cropHeight = kMCNoCrop;
  int cropX = kMCNoCrop;  // the crop applies when this is not kMCNoCrop
  int cropY = kMCNoCrop;
  // Fit with black bars instead of stretching.
  bool keepAspect = true;
  bool playBackwards = false;
  // GIF encoders get "pal8select" "1".
  bool gifPaletteSelection = true;
  std::string paletteFile;

  bool operator==(const MCEffectParams&) const = default;
};
