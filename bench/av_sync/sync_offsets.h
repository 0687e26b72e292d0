#pragma once
// How far each beep of a recording of BeepFlash lies from its flash.
#include <string>
#include <vector>

struct SyncOffsets {
  bool opened = false;
  int flashes = 0;  // flashes seen in the picture
  int beeps = 0;    // beeps heard in the sound
  std::vector<double> offsetsMs;  // each beep less the nearest flash, for those within half a period
  // How far the beeps, and the flashes, stray from a steady one a second (the source keeps them
  // so): the spread of their distances from that grid. Tells which of the two moved.
  double soundStrayMs = 0;
  double pictureStrayMs = 0;
  double frameMs = 0;  // one frame of the recording, by the rate its pictures are timed at
};

// `path`: a recording of the screen's top left corner at one pixel per pixel, with its sound.
SyncOffsets MeasureSyncOffsets(const std::string& path);
