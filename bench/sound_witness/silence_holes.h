#pragma once
// Where a recording of the sink is silent while a witness of the same sink heard sound. Both are
// read in windows of kWindowMs; the witness is lined up with the recording by the levels of what
// they hold, then each window of the recording that is silent where the witness's is not belongs
// to a hole. The recording's first and last kEdgeMs are left out: its start and stop cut there.
#include <vector>

struct SilenceHole {
  double atSeconds = 0;  // in the recording
  double ms = 0;
};

struct HoleReport {
  bool lined = false;          // the witness covers the recording and lines up with it
  double witnessAtSeconds = 0;  // where the recording's start lies in the witness
  double comparedSeconds = 0;
  std::vector<SilenceHole> holes;
  double witnessSilentMs = 0;  // silence in the witness itself over the compared stretch
};

constexpr int kWindowMs = 10;
constexpr int kEdgeMs = 500;

HoleReport FindSilenceHoles(const std::vector<float>& recording, int recordingRate, const std::vector<float>& witness,
                            int witnessRate);
