#pragma once
// Raw AAC (ADTS) inputs: FFmpeg estimates their duration from the bit rate; this counts the
// frames instead and sets the container's and the audio streams' durations from them.
// Threading: see IFmtBugfixer.
#include "engine/media/fixers/IFmtBugfixer.h"

class MCaacFmtBugfixer : public IFmtBugfixer {
 public:
  // Reads the input file itself; false when it holds no ADTS frame or a frame names a reserved
  // sampling frequency.
  bool FixFile(AVFormatContext* context) override;
};
