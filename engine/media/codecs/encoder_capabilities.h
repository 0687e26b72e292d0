#pragma once
// What an FFmpeg encoder accepts, with this program's corrections for encoders whose own lists
// are missing or wrong. Stateless; any thread.
#include <vector>

extern "C" {
#include <libavutil/rational.h>
}

struct AVCodec;
struct AVStream;

// Ascending; empty for a null encoder or an unknown name.
std::vector<int> GetEncoderSampleRates(const AVCodec* encoder);
std::vector<int> GetEncoderSampleRates(const char* encoderName);
std::vector<int> GetEncoderChannelCounts(const AVCodec* encoder);
std::vector<int> GetEncoderChannelCounts(const char* encoderName);

// The encoder's supported frame rate nearest to `wanted`; `wanted` itself when the encoder
// takes any rate.
AVRational FindNearestFrameRate(const AVCodec* encoder, AVRational wanted);

// A guessed frame rate turned the same way up as the stream's own rate (some demuxers give it
// inverted), and 30/1 for guesses above 240 fps. An unknown rate is returned as it is.
AVRational NormalizeFrameRate(const AVStream* stream, AVRational rate);
