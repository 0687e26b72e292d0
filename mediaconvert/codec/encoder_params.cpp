#include "mediaconvert/codec/encoder_params.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/media/codecs/audio_codec_limits.h"
#include "engine/media/codecs/encoder_capabilities.h"
#include "mediaconvert/job/MCConvertJob.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr AVRational kCoverPictureTimeBase = {1, 25};
constexpr AVRational kUnknownRateTimeBase = {1, 25};
constexpr int kLowestDefaultSampleRate = 8000;
constexpr int kSampleRatePerBitRateStep = 2000;
constexpr std::int64_t kBitRateStep = 16000;
constexpr int kBitsPerKilobit = 1000;
constexpr int kVorbisQualityScale = 118;
constexpr int kMp3FallbackSampleRate = 44100;
constexpr int kMp3Mpeg1BitRates[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int kMpeg1SampleRates[] = {44100, 48000, 32000};
constexpr int kMpeg2SampleRates[] = {22050, 24000, 16000};

constexpr AVCodecID kCrfCodecs[] = {AV_CODEC_ID_MPEG1VIDEO, AV_CODEC_ID_MPEG2VIDEO, AV_CODEC_ID_H263, AV_CODEC_ID_RV20,
                                    AV_CODEC_ID_MPEG4,      AV_CODEC_ID_FLV1,       AV_CODEC_ID_H264, AV_CODEC_ID_THEORA,
                                    AV_CODEC_ID_VP8,        AV_CODEC_ID_VP9,        AV_CODEC_ID_HEVC};

template <typename List, typename Value>
bool Contains(const List& list, Value value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

const char* CrfForQuality(int quality) {
  switch (quality) {
    case 1:
      return "17";
    case 2:
      return "23";
    default:
      return "29";
  }
}

void AddAll(AVDictionary** options, const MCTextMap& entries) {
  for (const auto& [key, value] : entries) av_dict_set(options, key.c_str(), value.c_str(), 0);
}

// Rounds a wanted rate up to the MP2 or MP3 table of the sample rate's MPEG version. An
// unsupported sample rate becomes 44100 Hz.
std::int64_t SnapMpegAudioBitRate(AVCodecID codec, std::int64_t bitRate, int& sampleRate) {
  std::span<const int> table;
  if (Contains(kMpeg2SampleRates, sampleRate)) {
    table = kMp2LowRateBitRates;
  } else {
    if (!Contains(kMpeg1SampleRates, sampleRate)) sampleRate = kMp3FallbackSampleRate;
    table = codec == AV_CODEC_ID_MP2 ? std::span<const int>(kMp2StandardBitRates) : std::span<const int>(kMp3Mpeg1BitRates);
  }
  const int wanted = static_cast<int>(bitRate / kBitsPerKilobit);
  const int index = std::min(LowerBoundIndex(table, wanted), static_cast<int>(table.size()) - 1);
  return std::int64_t{table[index]} * kBitsPerKilobit;
}

std::int64_t DefaultAudioBitRate(AVCodecID codec, int& sampleRate) {
  const int rate = std::max(sampleRate, kLowestDefaultSampleRate);
  std::int64_t bitRate = rate / kSampleRatePerBitRateStep * kBitRateStep;
  if (codec == AV_CODEC_ID_MP2 || codec == AV_CODEC_ID_MP3) bitRate = SnapMpegAudioBitRate(codec, bitRate, sampleRate);
  if (codec == AV_CODEC_ID_VORBIS || codec == AV_CODEC_ID_OPUS) bitRate /= 2;
  return bitRate;
}

AVRational VideoTimeBase(const AVStream* input) {
  if (input->disposition & AV_DISPOSITION_ATTACHED_PIC) return kCoverPictureTimeBase;
  const AVRational rate =
      NormalizeFrameRate(input, av_guess_frame_rate(nullptr, const_cast<AVStream*>(input), nullptr));
  // Without a known rate the inverse would divide by zero.
  if (rate.num <= 0 || rate.den <= 0) return kUnknownRateTimeBase;
  return av_inv_q(rate);
}

void ChooseVideo(const MCConvertJob& job, const AVStream* input, AVCodecParameters* out, AVDictionary** options,
                 AVRational* timeBase) {
  const AVCodecParameters* in = input->codecpar;
  out->bit_rate = job.videoBitRateScale != 1.0f ? static_cast<std::int64_t>(in->bit_rate * job.videoBitRateScale) : 0;
  if (job.videoBitRate > 0) out->bit_rate = job.videoBitRate;
  out->width = (job.outputWidth >= 1 ? job.outputWidth : in->width) & ~1;
  out->height = (job.outputHeight >= 1 ? job.outputHeight : in->height) & ~1;
  out->chroma_location = in->chroma_location;
  out->format = AV_PIX_FMT_YUV420P;
  *timeBase = VideoTimeBase(input);
  if (job.videoQuality > 0 && Contains(kCrfCodecs, out->codec_id)) {
    av_dict_set(options, "crf", CrfForQuality(job.videoQuality), 0);
  } else if (job.videoQuality > 0 && out->codec_id == AV_CODEC_ID_GIF && job.effects.gifPaletteSelection) {
    av_dict_set(options, "pal8select", "1", 0);
  }
  AddAll(options, job.videoEncoderOptions);
}

void ChooseAudio(const MCConvertJob& job, const AVStream* input, AVCodecParameters* out, AVDictionary** options,
                 AVRational* timeBase) {
  const AVCodecParameters* in = input->codecpar;
  const AVCodecID codec = out->codec_id;
  out->format = in->format;
  int sampleRate = job.sampleRate > 0 ? job.sampleRate : in->sample_rate;
  int channels = job.channels > 0 ? job.channels : in->ch_layout.nb_channels;
  std::int64_t bitRate = 0;
  if (job.audioBitRate > 0) {
    bitRate = static_cast<std::int64_t>(job.audioBitRate * kBitsPerKilobit);
    GetAudioCodecLimits(codec, bitRate, sampleRate, channels);
  } else {
    bitRate = DefaultAudioBitRate(codec, sampleRate);
  }
  out->bit_rate = bitRate;
  out->sample_rate = sampleRate;
  av_channel_layout_uninit(&out->ch_layout);
  av_channel_layout_default(&out->ch_layout, channels);
  if (codec == AV_CODEC_ID_FLAC && job.flacCompressionLevel != 0) {
    av_dict_set_int(options, "compression_level", job.flacCompressionLevel, 0);
  } else if (codec == AV_CODEC_ID_VORBIS && job.vorbisQuality != 0) {
    av_dict_set_int(options, "global_quality", std::int64_t{job.vorbisQuality} * kVorbisQualityScale, 0);
    av_dict_set(options, "flags", "+qscale", AV_DICT_APPEND);
  }
  *timeBase = AVRational{1, sampleRate};
  AddAll(options, job.audioEncoderOptions);
}

}  // namespace

int PickAtLeast(const std::vector<int>& list, int wanted) {
  if (list.empty()) return wanted;
  const int index = LowerBoundIndex(list, wanted);
  return index < static_cast<int>(list.size()) ? list[index] : list.back();
}

int ChooseEncoderParams(const MCConvertJob& job, int defaultCodecId, const AVStream* input,
                        AVCodecParameters** parameters, AVDictionary** options, AVRational* timeBase) {
  if (!input || !parameters || !options || !timeBase) return AVERROR(EINVAL);
  const AVMediaType type = input->codecpar->codec_type;
  const int override = type >= 0 && type < kMCMediaTypeSlots ? job.codecOverrides[type] : 0;
  const auto codecId = static_cast<AVCodecID>(override != 0 ? override : defaultCodecId);
  const AVCodec* codec = avcodec_find_encoder(codecId);
  if (!codec && codecId == input->codecpar->codec_id) codec = avcodec_find_decoder(codecId);
  if (!codec || codec->type != type) return AVERROR(EINVAL);
  AVCodecParameters* out = avcodec_parameters_alloc();
  if (!out) return AVERROR(ENOMEM);
  out->codec_id = codecId;
  out->codec_type = type;
  switch (type) {
    case AVMEDIA_TYPE_VIDEO:
      ChooseVideo(job, input, out, options, timeBase);
      break;
    case AVMEDIA_TYPE_AUDIO:
      ChooseAudio(job, input, out, options, timeBase);
      break;
    case AVMEDIA_TYPE_SUBTITLE:
      out->width = input->codecpar->width;
      out->height = input->codecpar->height;
      *timeBase = input->time_base;
      break;
    default:
      break;
  }
  *parameters = out;
  return 0;
}
