#pragma once
// The clock of ScreenClock read off every frame of a recording, in the order the frames are shown:
// when the screen each frame shows was drawn.
#include <string>
#include <vector>

struct ClockFrame {
  double fileMs;   // the frame's time in the file
  bool read;       // whether its clock reads as a time; a frame without the screen does not
  // When the screen it shows was drawn, in milliseconds on a running count of the clock that
  // starts at the first frame read, the clock's wrap undone; only for a frame read.
  double shownMs;
};

// Every decoded video frame of the file; empty when it has no video.
std::vector<ClockFrame> ReadClockFrames(const std::string& path);
