#pragma once
// What an output stream is encoded with: codec parameters, encoder options and time base, from
// the job and the input stream. Stateless; any thread.
#include <vector>

extern "C" {
#include <libavutil/rational.h>
}

struct AVCodecParameters;
struct AVDictionary;
struct AVStream;
struct MCConvertJob;

// The first entry not below `wanted`; the last entry when all are below; `wanted` itself for an
// empty list.
int PickAtLeast(const std::vector<int>& list, int wanted);

// New parameters (the caller frees them), options added to `options` and the time base for the
// output stream of `input`. The codec is the job's override for the stream's media type or
// `defaultCodecId`. 0, AVERROR(EINVAL) for a codec that is missing or of another media type,
// AVERROR(ENOMEM).
int ChooseEncoderParams(const MCConvertJob& job, int defaultCodecId, const AVStream* input,
                        AVCodecParameters** parameters, AVDictionary** options, AVRational* timeBase);
