#pragma once
// What every hook does the same way: steering the run to another step, draining the next stream
// at the end of an input, seeking with retries, counting down to a progress report, and
// cancelling. Threading: the run's thread.
#include <cstdint>
#include <memory>
#include <string>

extern "C" {
#include <libavutil/rational.h>
}

class IMCProgressTarget;
class MCDeCoderBase;
class MCDeMuxerBase;
struct AVStream;
class MCStateContext;
struct AVFrame;

// The step came from `current` to `next`.
bool CameFrom(const MCStateContext& context, int current, int next);
// The run loop runs `next` as if `current` had just run.
void SetStep(MCStateContext& context, int current, int next);

// Moves `cursor` to the next slot below the subtitle slot with both a decoder and an encoder,
// makes it the stream in flight with an empty packet (which drains its decoder) and sets the
// step to (6, 2). False, with no stream in flight, when no slot is left.
bool DrainNextStream(MCStateContext& context, int& cursor);

inline constexpr int kSeekTries = 10;
inline constexpr int kSeekPauseMs = 100;
// Seeks the whole input to `microseconds`, tried kSeekTries times kSeekPauseMs apart; the last
// result.
int SeekWithRetries(MCDeMuxerBase& demuxer, std::int64_t microseconds);

// A frame's time in µs: for sound from 1 / the decoder's sample rate, else from the input stream's
// time base.
std::int64_t FrameTime(const MCStateContext& context, int slot, const AVFrame& frame);
// A stamp of the slot's encoder in µs.
std::int64_t EncoderTime(const MCStateContext& context, int slot, std::int64_t stamp);

// Opens a decoder for the stream; when it cannot, its error becomes the context's.
int OpenDecoder(MCStateContext& context, const AVStream& stream, std::unique_ptr<MCDeCoderBase>& decoder);
// Puts the decoder into the slot and lowers the context's start time to the stream's start.
void InstallDecoder(MCStateContext& context, int slot, std::unique_ptr<MCDeCoderBase> decoder, const AVStream& stream);

// The input's length in µs from the probe (FFmpeg, then MediaInfo), for when the run has not
// opened it or FFmpeg alone cannot tell; 0 when nobody can.
std::int64_t ProbedDuration(const std::string& path);

// Counts eligible steps down; a report is due when the count falls below the limit, and the
// count then starts again from the job's progress interval.
class ProgressCountdown {
 public:
  explicit ProgressCountdown(int limit) : limit_(limit) {}
  bool Due(int interval);

 private:
  int count_ = 0;
  int limit_;
};

// Aborts the run when the progress target asks to stop.
void CancelCheck(MCStateContext& context, const IMCProgressTarget* target);
