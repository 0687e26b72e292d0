#pragma once
// What the conversion-run tests share: inputs made with the ffmpeg program, whole runs of a
// context with the plain conversion hook, a hook that records every step, and readers of what
// the output shows and sounds like.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/media/util/MCErrorInfo.h"
#include "mediaconvert/hooks/ConvertHook.h"
#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/state/MCStateContext.h"

// 3 s of 320×240 25 fps testsrc2 with a white picture at each whole second and a 48 kHz sine
// that beeps at each whole second: H.264/AAC for ".mp4", VP9/Opus for ".mkv".
bool MakeSyncInput(const std::string& path, const std::vector<std::string>& extraArgs = {});

// One picture of the 25 fps inputs the conversion tests make, in seconds.
constexpr double kFrame = 0.04;

// A copy of `input` whose video stream asks players to turn it `clockwise` degrees.
bool CopyWithDisplayRotation(const std::string& input, const std::string& output, int clockwise);

// One step as the run loop is about to take it.
struct TraceStep {
  int current;
  int next;
  int streamType;
};

// Wraps the plain conversion hook, records each step it lets the loop take, and lets a test act
// at a given call (counted from 1).
class TraceHook : public IStateMachineHook {
 public:
  using Action = std::function<void(MCStateContext&, int call)>;
  explicit TraceHook(Action action = {}) : action_(std::move(action)) {}
  int StatePrepare(MCStateContext& context) override;

  std::vector<TraceStep> steps;
  // Pictures the plain hook dropped, by their stamps.
  std::vector<std::int64_t> droppedPts;
  int keptPictures = 0;

 private:
  ConvertHook inner_{nullptr};
  Action action_;
  int calls_ = 0;
};

struct RunOutcome {
  int code = 0;
  MCErrorInfo error;
};

// A whole run of a new context with `hook` (a plain conversion hook when null).
RunOutcome Convert(const std::string& input, const std::string& output, const MCConvertJob& job,
                   IStateMachineHook* hook = nullptr);

// The sizes of the file's packets of one media type, in file order.
std::vector<int> PacketSizes(const std::string& path, int mediaType);

struct GrayPicture {
  double time = 0;  // s
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  double Mean() const;
};

// Every decoded picture of the file's video stream in grey.
std::vector<GrayPicture> ReadGrayPictures(const std::string& path);
// The mean absolute difference of two pictures of one size.
double Difference(const GrayPicture& a, const GrayPicture& b);
// The picture turned a quarter clockwise.
GrayPicture TurnClockwise(const GrayPicture& picture);

// Times of the white pictures (the first of each run).
std::vector<double> WhiteTimes(const std::vector<GrayPicture>& pictures);
// Onsets of the beeps in mono samples starting at `start` seconds.
std::vector<double> BeepTimes(const std::vector<float>& samples, int rate, double start);
// Root mean square of the samples, skipping the first and last `margin` samples.
double Rms(const std::vector<float>& samples, std::size_t margin);
