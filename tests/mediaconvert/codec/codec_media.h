#pragma once
// What the decoder and encoder tests share: owning holders of FFmpeg records, and a whole
// conversion of one file made of the decoders, encoders, the audio converter and the muxer.
#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "mediaconvert/job/MCConvertJob.h"

struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ParametersFree {
  void operator()(AVCodecParameters* parameters) const { avcodec_parameters_free(&parameters); }
};
struct DictionaryFree {
  void operator()(AVDictionary* dictionary) const { av_dict_free(&dictionary); }
};
struct FormatFree {
  void operator()(AVFormatContext* context) const { avformat_free_context(context); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using ParametersPtr = std::unique_ptr<AVCodecParameters, ParametersFree>;
using FormatPtr = std::unique_ptr<AVFormatContext, FormatFree>;

// The value of `key` in `options`, empty when it is missing.
std::string OptionValue(const AVDictionary* options, const char* key);

// An option of the codec's own (libx264's "crf", "preset") as av_opt_get writes it; empty when missing.
std::string PrivateOption(const AVCodecContext& context, const char* name);

// A two-second 25 fps 320×240 testsrc2 picture with a 48 kHz sine, in Matroska.
bool MakeTestInput(const std::string& path);

struct TranscodeOutcome {
  int result = 0;  // the first failure, else 0
  std::string failure;  // "Class::Operation: text" of the first failure
  int oldFramesRefused = 0;  // re-sent pictures with a past stamp that the encoder refused
  int audioPriming = 0;  // samples the audio encoder puts before the sound
  int audioFrameSize = 0;
  int audioSampleRate = 0;
};

// Decodes `input`, re-encodes its video as `video` and, unless AV_CODEC_ID_NONE, its sound as
// `audio`, and muxes them into `output`. After the tenth picture the ninth is sent again.
TranscodeOutcome Transcode(const std::string& input, const std::string& output, AVCodecID video, AVCodecID audio,
                           const MCConvertJob& job);
