#pragma once
// What the converter tests share: inputs made with the ffmpeg program, a progress receiver that
// records every report, and a look at what a folder holds.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "mediaconvert/converter/IMCConvertProgress.h"
#include "mediaconvert/job/MCConvertJob.h"

// One picture of the 25 fps clips made here.
inline constexpr double kInputFrameSeconds = 0.04;

// `seconds` of `width`×`height` 25 fps testsrc2 and a 48 kHz sine, H.264/AAC in the container
// the name asks for; `extraArgs` go before the output name.
bool MakeInput(const std::string& path, double seconds, int width = 320, int height = 240,
               const std::vector<std::string>& extraArgs = {});

// `seconds` of testsrc2 at `size` and `rate` with a white picture at each whole second, and a
// sine at `sampleRate` that beeps at each whole second (no sound when `sampleRate` is 0);
// H.264/AAC.
bool MakeBoxedClip(const std::string& path, double seconds, const std::string& size = "320x240", int rate = 25,
                   int sampleRate = 48000);

// A job that encodes in software (no hardware encoder is tried).
MCConvertJob SoftwareJob();
// A software job that re-encodes even where streams could be copied, so a run takes its time and
// reports as it writes.
MCConvertJob EncodingJob();
// A software job that plays the input backwards.
MCConvertJob BackwardsJob();
// FFmpeg's length of the file in seconds (ffprobe's format duration); -1 when it has none.
double FfprobeLength(const std::string& file);
// Whether one of the times lies within `tolerance` of `wanted`.
bool HasNear(const std::vector<double>& times, double wanted, double tolerance);

struct ProgressReport {
  std::wstring name;
  std::int64_t done;
  std::int64_t total;
};

// Records every report; `onWrite` runs after each write report is recorded.
class RecordingProgress : public IMCConvertProgress {
 public:
  bool OnReadProgress(const std::wstring& name, std::int64_t done, std::int64_t total) override;
  bool OnProgress(const std::wstring& name, std::int64_t done, std::int64_t total) override;

  std::vector<ProgressReport> Writes() const;
  std::vector<ProgressReport> Reads() const;
  // How many write reports are 100 of 100.
  int Closings() const;

  std::function<void(const ProgressReport&)> onWrite;

 private:
  mutable std::mutex lock_;
  std::vector<ProgressReport> writes_;
  std::vector<ProgressReport> reads_;
};

// Whether the shares of the reports with a known total never fall.
bool NeverBackwards(const std::vector<ProgressReport>& reports);

// The names of the folder's entries, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& text);
