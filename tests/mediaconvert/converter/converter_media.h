#pragma once
// What the converter tests share: inputs made with the ffmpeg program, a progress receiver that
// records every report, and a look at what a folder holds.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "mediaconvert/converter/IMCConvertProgress.h"

// `seconds` of `width`×`height` 25 fps testsrc2 and a 48 kHz sine, H.264/AAC in the container
// the name asks for; `extraArgs` go before the output name.
bool MakeInput(const std::string& path, double seconds, int width = 320, int height = 240,
               const std::vector<std::string>& extraArgs = {});

// `seconds` of testsrc2 at `size` and `rate` with a white picture at each whole second, and a
// sine at `sampleRate` that beeps at each whole second (no sound when `sampleRate` is 0);
// H.264/AAC.
bool MakeBoxedClip(const std::string& path, double seconds, const std::string& size = "320x240", int rate = 25,
                   int sampleRate = 48000);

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
