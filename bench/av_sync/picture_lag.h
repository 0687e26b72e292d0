#pragma once
// How old the screen is in each frame of a recording of ScreenClock, and how long one picture is held.
#include <string>

struct PictureLag {
  int frames = 0;             // decoded
  int read = 0;               // whose clock could be read
  double longestHeldMs = 0;   // the longest time one picture of the screen stays in the file
  double longestHeldAtMs = 0;  // where in the file that picture comes, from the file's first frame
  // Against the file's middle frame, by how much later than its frame the screen it shows was drawn:
  double lateShare = 0;       // the share of read frames more than one frame later
  double worstLateMs = 0;     // the latest frame
};

// `frameMs`: one frame of the recording; the last picture is held that long past the last frame.
PictureLag MeasurePictureLag(const std::string& path, double frameMs);
