#pragma once
// Sound made by the audio converter tests: sine and constant frames, codec contexts that describe
// a decoder's or an encoder's sound, WAV files, and a converter drained into a list of frames.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

class MCAudioConvertBase;

struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct CodecContextFree {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;

// A 440 Hz sine of amplitude `level` (of full scale), continuing from sample `first`, in s16 or
// fltp with `channels` channels of the default layout.
FramePtr MakeSineFrame(int rate, AVSampleFormat format, int channels, int samples, std::int64_t first,
                       std::int64_t pts, double level = 0.5);
// Every sample of every channel `value` (s16 only).
FramePtr MakeConstantFrame(int rate, int channels, int samples, std::int64_t pts, std::int16_t value);

// A codec context that only describes sound (as a decoder's or an unopened encoder's does).
CodecContextPtr MakeSoundContext(int rate, AVSampleFormat format, int channels, int frameSize = 0);
// FFmpeg's own AAC encoder, opened, so its frame size is the encoder's.
CodecContextPtr OpenAacEncoder(int rate, int channels);

// A mono s16 WAV file of these samples.
void WriteMonoWav(const std::string& path, int rate, const std::vector<std::int16_t>& samples);

// Every sample the frames hold, first channel, as s16 (s16 frames) or scaled floats (fltp).
std::vector<double> FirstChannel(const std::vector<FramePtr>& frames);
// Frames the converter has ready now; with `endOfInput` the end mark is set and the last is taken.
std::vector<FramePtr> TakeFrames(MCAudioConvertBase& converter, bool endOfInput = false);
int TotalSamples(const std::vector<FramePtr>& frames);
