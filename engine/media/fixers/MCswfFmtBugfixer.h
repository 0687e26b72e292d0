#pragma once
// Flash (SWF) inputs: the duration is taken from MediaInfo, in whole seconds.
// Threading: see IFmtBugfixer.
#include "engine/media/fixers/IFmtBugfixer.h"

class MCswfFmtBugfixer : public IFmtBugfixer {
 public:
  // False, leaving FFmpeg's durations, when MediaInfo has no duration for the file.
  bool FixFile(AVFormatContext* context) override;
};
