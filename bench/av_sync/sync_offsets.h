#pragma once
// How far each beep of a recording of BeepFlash lies from its flash.
#include <cstdint>
#include <string>
#include <vector>

struct SyncOffsets {
  bool opened = false;
  int flashes = 0;  // flashes seen in the picture
  int beeps = 0;    // beeps heard in the sound
  std::vector<double> offsetsMs;  // each beep less its own flash (by their mark), in the sound's order
  // For each offset, the ScreenClock ticks the flash's first frame shows (-1: unreadable): when the
  // screen of that flash was drawn, which places the offset in a run with pauses.
  std::vector<std::int64_t> flashTicks;
  // How far the beeps, and the flashes, stray from a steady one a second (the source keeps them
  // so): the spread of their distances from that grid. Tells which of the two moved.
  double soundStrayMs = 0;
  double pictureStrayMs = 0;
  double frameMs = 0;  // one frame of the recording, by the rate its pictures are timed at
};

// `path`: a recording of the screen's top left corner at one pixel per pixel, with its sound.
SyncOffsets MeasureSyncOffsets(const std::string& path);
