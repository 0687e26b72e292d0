#pragma once
// One recording of the screen through the engine and "ffmpeg_output", and one through the ffmpeg
// program's own screen grab, with what each cost.
#include <string>

struct RecordFigures {
  double cpuSeconds = 0;
  long long lagged = 0;   // frames the engine's graphics thread rendered late and repeated
  long long skipped = 0;  // frames that never reached the file
  double peakMiB = 0;
  double startMs = -1;  // start to the first frame handed to the writer; -1 where not measured
  double stopMs = -1;   // stop to "ffdeactive"
  int framesInFile = 0;
  double fileSeconds = 0;
};

struct RecordJob {
  int seconds = 10;
  int fps = 30;
  int width = 1920;
  int height = 1080;
};

RecordFigures RecordWithEngine(const RecordJob& job, const std::string& path);
RecordFigures RecordWithFfmpeg(const RecordJob& job, const std::string& path);
// Frames and length of the finished file; with `countSkipped`, the frames missing from it.
void AddFileFigures(const RecordJob& job, const std::string& path, RecordFigures& f, bool countSkipped);
