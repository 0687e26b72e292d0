#pragma once
// The effect parameters as a converter holds them, with what the conversion learnt of its input
// and output. Threading: a plain value; one thread at a time.
#include <string>

#include "mediaconvert/job/MCEffectParams.h"

struct MCConvertParams : MCEffectParams {
  MCConvertParams() = default;
  explicit MCConvertParams(const MCEffectParams& effects) : MCEffectParams(effects) {}

  // The rotation recorded in the input stream, added to the job's rotation (degrees).
  int inputRotation = 0;
  // The output is GIF in the PAL8 pixel format.
  bool gifPalette = false;
  // A subtitle file to burn in before the job's own.
  std::string streamSubtitleFile;

  bool operator==(const MCConvertParams&) const = default;
};
