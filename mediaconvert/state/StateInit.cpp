#include "mediaconvert/state/StateInit.h"

#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

#include "engine/media/codecs/encoder_capabilities.h"
#include "engine/media/codecs/stream_setup.h"
#include "engine/media/probe/MCFFMpegFilePlus.h"
#include "engine/media/util/mc_paths.h"
#include "mediaconvert/codec/MCEnCoderHw.h"
#include "mediaconvert/codec/MCEnCoderStreamCopy.h"
#include "mediaconvert/codec/encoder_params.h"
#include "mediaconvert/state/MCStateContext.h"

namespace {

constexpr char kStateInitName[] = "StateInit::StateHandle";
constexpr double kPi = 3.141592653589793;
constexpr int kFullTurn = 360;

struct ParametersHolder {
  AVCodecParameters* parameters = nullptr;
  ~ParametersHolder() { avcodec_parameters_free(&parameters); }
};
struct DictionaryHolder {
  AVDictionary* entries = nullptr;
  ~DictionaryHolder() { av_dict_free(&entries); }
};
struct CodecContextHolder {
  AVCodecContext* context = nullptr;
  ~CodecContextHolder() { avcodec_free_context(&context); }
};

bool IsAnnexBCodec(AVCodecID codec) { return codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_HEVC; }

bool HasGlobalHeader(const MCStateContext& context) {
  return (context.muxer->formatContext->oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

AVRational GuessedFrameRate(const MCStateContext& context, const AVStream* stream) {
  // FFmpeg's guess only reads the stream.
  auto* readOnly = const_cast<AVStream*>(stream);
  return NormalizeFrameRate(stream, av_guess_frame_rate(context.demuxer->FormatContext(), readOnly, nullptr));
}

int InputRotation(const AVStream* stream) {
  const int degrees = static_cast<int>(std::lround(StreamRotationDegrees(stream))) % kFullTurn;
  return degrees < 0 ? degrees + kFullTurn : degrees;
}

// A copied sound would keep its own pace while the pictures change theirs.
bool IsCopyableAudio(const MCConvertJob& job, const AVCodecParameters& in, const AVCodecParameters& out) {
  return in.codec_id == out.codec_id && in.sample_rate == out.sample_rate &&
         av_channel_layout_compare(&in.ch_layout, &out.ch_layout) == 0 &&
         in.ch_layout.nb_channels == out.ch_layout.nb_channels && job.effects.volume == 1.0 &&
         job.effects.backgroundAudioFile.empty() && job.effects.speed == 1.0;
}

bool HasNeutralEffects(const MCConvertParams& params) {
  return params.speed == 1.0 && params.contrast == 1.0 && params.brightness == 0 && params.saturation == 1.0 &&
         params.redBalance == 0 && params.greenBalance == 0 && params.blueBalance == 0 && !params.logoOn &&
         params.cropX == kMCNoCrop && params.rotation == 0 && params.subtitleFile.empty() &&
         params.streamSubtitleFile.empty() && params.secondInteger == 0;
}

// The tags an Ogg file keeps on its sound stream stand for the whole file.
const AVDictionary* InputTags(const MCStateContext& context) {
  const AVFormatContext* input = context.demuxer->FormatContext();
  const AVStream* audio = context.inputStreams[kSlotAudio];
  if (audio && std::string(input->iformat->name) == "ogg") return audio->metadata;
  return input->metadata;
}

}  // namespace

int StateInit::StateHandle(MCStateContext& context) {
  int result = Open(context);
  if (result >= 0) {
    context.frame = av_frame_alloc();
    if (!context.frame) result = AVERROR(ENOMEM);
  }
  if (result < 0) context.stepFailure.SetError(result, kStateInitName);
  next_ = result < 0 ? kStateError : kStateDeMux;
  return result;
}

int StateInit::Open(MCStateContext& context) {
  context.muxer = std::make_unique<MCMuxer>();
  context.demuxer = std::make_unique<MCDeMuxerBase>();
  int result = context.demuxer->InitDeMuxer(context.inputPath.c_str(), nullptr);
  if (result < 0) return result;
  const char* formatName = context.job.formatName.empty() ? nullptr : context.job.formatName.c_str();
  result = context.muxer->InitOutputFmt(context.outputPath.c_str(), formatName);
  if (result < 0) return result;
  params_ = MCConvertParams(context.job.effects);

  int videoId = 0, audioId = 0, textId = 0, bitmapId = 0;
  context.muxer->GetDefaultCodecIds(videoId, audioId, textId, bitmapId);
  AVFormatContext* input = context.demuxer->FormatContext();
  const int indexes[] = {context.demuxer->VideoIndex(), context.demuxer->AudioIndex(), -1,
                         context.demuxer->SubtitleIndex(), -1};
  for (int slot = 0; slot < kMCMediaTypeSlots; ++slot) {
    context.inputStreams[slot] = indexes[slot] >= 0 ? input->streams[indexes[slot]] : nullptr;
  }

  const AVStream* subtitle = context.inputStreams[kSlotSubtitle];
  if (subtitle && context.job.keepSubtitles) {
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(subtitle->codecpar->codec_id);
    if (descriptor && (descriptor->props & AV_CODEC_PROP_BITMAP_SUB)) textId = 0;
    // A turned or cropped picture takes its subtitles burned in, where they stay in place.
    if (context.job.effects.rotation != 0 || context.job.effects.cropX != kMCNoCrop) {
      textId = bitmapId = 0;
      params_.streamSubtitleFile = context.inputPath;
    }
  }

  if (input->start_time != AV_NOPTS_VALUE) context.startTime = input->start_time;
  const bool keeps[] = {context.job.keepVideo, context.job.keepAudio, false, context.job.keepSubtitles};
  const int codecIds[] = {videoId, audioId, 0, textId};
  for (int slot : {kSlotVideo, kSlotAudio, kSlotSubtitle}) {
    if (codecIds[slot] == 0 || !keeps[slot]) continue;
    if (context.inputStreams[slot]) {
      result = OpenStream(context, slot, codecIds[slot]);
    } else if (slot != kSlotSubtitle) {
      result = OpenStreamFromSources(context, slot, codecIds[slot]);
    }
    if (result < 0) return result;
  }

  AVStream* videoOut = context.outputStreams[kSlotVideo];
  if (context.streamCopy[kSlotVideo] && params_.inputRotation > 0) {
    auto* matrix = reinterpret_cast<int32_t*>(
        av_stream_new_side_data(videoOut, AV_PKT_DATA_DISPLAYMATRIX, sizeof(int32_t) * 9));
    // FFmpeg reads a matrix set to an angle back as that angle the other way round, which is how
    // the input's clockwise turn was read: the output is read as turned the same way.
    if (matrix) av_display_rotation_set(matrix, params_.inputRotation);
  }
  CopyContainerTags(context);
  result = context.muxer->WriteHead();
  if (result < 0) return result;
  return CreateConverters(context);
}

void StateInit::SizeFromInput(MCStateContext& context) const {
  const AVCodecParameters& in = *context.inputStreams[kSlotVideo]->codecpar;
  AVRational aspect = in.sample_aspect_ratio;
  if (aspect.num < 1 || aspect.den < 1) aspect = AVRational{1, 1};
  const double displayWidth = in.height * (static_cast<double>(in.width) / in.height) * av_q2d(aspect);
  const double angle = (context.job.effects.rotation + params_.inputRotation) * kPi / 180.0;
  context.job.outputHeight =
      static_cast<int>(std::fabs(in.height * std::cos(angle)) + std::fabs(displayWidth * std::sin(angle)));
  context.job.outputWidth =
      static_cast<int>(std::fabs(in.height * std::sin(angle)) + std::fabs(displayWidth * std::cos(angle)));
}

int StateInit::OpenStream(MCStateContext& context, int slot, int codecId) {
  AVStream* in = context.inputStreams[slot];
  if (slot == kSlotVideo) {
    const AVRational guessed = av_guess_frame_rate(context.demuxer->FormatContext(), in, nullptr);
    if (guessed.num < guessed.den) context.job.timestampCorrection = false;
    params_.inputRotation = InputRotation(in);
    if (context.job.outputWidth < 1 || context.job.outputHeight < 1) SizeFromInput(context);
  }
  ParametersHolder parameters;
  DictionaryHolder options;
  AVRational timeBase{0, 1};
  int result = ChooseEncoderParams(context.job, codecId, in, &parameters.parameters, &options.entries, &timeBase);
  if (result < 0) return result;
  result = context.muxer->AddStream(parameters.parameters, timeBase);
  if (result < 0) return result;
  AVStream* out = context.muxer->formatContext->streams[result];
  context.outputStreams[slot] = out;
  context.streamCopy[slot] = context.job.streamCopyAllowed && ChooseCopy(context, slot, *parameters.parameters, timeBase);

  if (context.streamCopy[slot] && (HasGlobalHeader(context) || !IsAnnexBCodec(in->codecpar->codec_id))) {
    result = CopyWithoutCoders(context, slot);
  } else {
    result = CreateCoders(context, slot, *parameters.parameters, timeBase, &options.entries);
  }
  if (result < 0) return result;
  const std::int64_t streamStart =
      av_rescale_q(in->start_time == AV_NOPTS_VALUE ? 0 : in->start_time, in->time_base, AV_TIME_BASE_Q);
  if (streamStart < context.startTime) context.startTime = streamStart;
  return 0;
}

int StateInit::OpenStreamFromSources(MCStateContext& context, int slot, int codecId) {
  const std::int64_t startTime = context.startTime;
  for (const std::string& source : context.streamSources) {
    MCDeMuxerBase demuxer;
    if (demuxer.InitDeMuxer(source.c_str(), nullptr) < 0) continue;
    const int index = slot == kSlotVideo ? demuxer.VideoIndex() : demuxer.AudioIndex();
    if (index < 0) continue;
    // The stream only shapes the output stream and its coders; the input's packets never match it.
    context.inputStreams[slot] = demuxer.FormatContext()->streams[index];
    const int result = OpenStream(context, slot, codecId);
    context.inputStreams[slot] = nullptr;
    context.startTime = startTime;
    return result;
  }
  return 0;
}

bool StateInit::ChooseCopy(const MCStateContext& context, int slot, const AVCodecParameters& output,
                           const AVRational& timeBase) const {
  const AVStream* in = context.inputStreams[slot];
  if (slot == kSlotAudio) return IsCopyableAudio(context.job, *in->codecpar, output);
  if (slot != kSlotVideo) return false;
  const AVRational rate = GuessedFrameRate(context, in);
  return in->codecpar->codec_id == output.codec_id && in->codecpar->width == output.width &&
         in->codecpar->height == output.height && rate.num > 0 && av_cmp_q(timeBase, av_inv_q(rate)) == 0 &&
         HasNeutralEffects(params_);
}

int StateInit::CopyWithoutCoders(MCStateContext& context, int slot) {
  const AVStream* in = context.inputStreams[slot];
  AVStream* out = context.outputStreams[slot];
  CodecContextHolder copy;
  copy.context = avcodec_alloc_context3(nullptr);
  if (!copy.context) return AVERROR(ENOMEM);
  const int result = avcodec_parameters_to_context(copy.context, in->codecpar);
  if (result < 0) return result;
  const AVCodecID codec = in->codecpar->codec_id;
  const int align = copy.context->block_align;
  if (slot == kSlotAudio &&
      ((codec == AV_CODEC_ID_MP3 && (align == 1 || align == 576 || align == 1152)) || codec == AV_CODEC_ID_AC3)) {
    copy.context->block_align = 0;
  }
  copy.context->time_base = out->time_base;
  CopyEncoderToStream(out, copy.context);
  out->codecpar->codec_tag = 0;
  return 0;
}

int StateInit::CreateCoders(MCStateContext& context, int slot, const AVCodecParameters& parameters,
                            const AVRational& timeBase, AVDictionary** options) {
  AVStream* in = context.inputStreams[slot];
  auto decoder = std::make_unique<MCDeCoderBase>();
  int result = decoder->InitDeCoder(in->codecpar, in->time_base.num, in->time_base.den, nullptr);
  if (decoder->codecContext) decoder->codecContext->framerate = GuessedFrameRate(context, in);
  MCDeCoderBase* opened = decoder.get();
  {
    std::lock_guard lock(context.decoderLock);
    context.decoders[slot] = std::move(decoder);
  }
  if (result < 0) return result;

  std::unique_ptr<MCEnCoderBase> encoder;
  if (context.streamCopy[slot]) {
    encoder = std::make_unique<MCEnCoderStreamCopy>();
  } else if (context.job.hardwareEncoding) {
    encoder = std::make_unique<MCEnCoderHw>();
  } else {
    encoder = std::make_unique<MCEnCoderBase>();
  }
  if (HasGlobalHeader(context)) av_dict_set(options, "flags", "+global_header", AV_DICT_APPEND);
  result = encoder->InitEnCoder(&parameters, timeBase.num, timeBase.den, options, opened->codecContext);
  MCEnCoderBase& made = *encoder;
  context.encoders[slot] = std::move(encoder);
  if (result < 0) return result;
  CopyEncoderToStream(context.outputStreams[slot], made.codecContext);
  return 0;
}

void StateInit::CopyContainerTags(MCStateContext& context) {
  context.job.tags.AddFromDict(InputTags(context), false);
  const std::string extension = MCGetFileExtA(context.outputPath);
  AVDictionary* tags = nullptr;
  context.job.tags.ToDict(&tags, extension != "wav" && extension != "aac");
  AVFormatContext* output = context.muxer->formatContext;
  av_dict_copy(&output->metadata, tags, 0);
  av_dict_free(&tags);
  const AVStream* audioIn = context.inputStreams[kSlotAudio];
  AVStream* lastAudioOut = nullptr;
  for (unsigned i = 0; i < output->nb_streams; ++i) {
    if (output->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) lastAudioOut = output->streams[i];
  }
  if (audioIn && lastAudioOut) av_dict_copy(&lastAudioOut->metadata, audioIn->metadata, AV_DICT_DONT_OVERWRITE);
}

int StateInit::CreateConverters(MCStateContext& context) {
  if (AVStream* videoOut = context.outputStreams[kSlotVideo]) {
    if (context.inputStreams[kSlotSubtitle] && !context.outputStreams[kSlotSubtitle] &&
        context.job.keepSubtitles) {
      params_.streamSubtitleFile = context.inputPath;
    }
    const AVStream* videoIn = context.inputStreams[kSlotVideo];
    if (context.streamCopy[kSlotVideo]) {
      const AVCodecID codec = videoIn->codecpar->codec_id;
      if (!HasGlobalHeader(context) && IsAnnexBCodec(codec)) {
        const AVBitStreamFilter* kind =
            av_bsf_get_by_name(codec == AV_CODEC_ID_H264 ? "h264_mp4toannexb" : "hevc_mp4toannexb");
        AVBSFContext*& filter = context.bitstreamFilters[kSlotVideo];
        int result = kind ? av_bsf_alloc(kind, &filter) : AVERROR_BSF_NOT_FOUND;
        if (result < 0) return result;
        result = avcodec_parameters_copy(filter->par_in, videoIn->codecpar);
        if (result >= 0) result = avcodec_parameters_copy(filter->par_out, videoOut->codecpar);
        filter->time_base_in = videoOut->time_base;
        filter->time_base_out = videoOut->time_base;
        if (result >= 0) result = av_bsf_init(filter);
        if (result < 0) return result;
      }
    } else {
      const AVCodecContext* encoder = context.encoders[kSlotVideo]->codecContext;
      context.imageConverter = std::make_unique<MCImageConvertBase>();
      context.imageConverter->params = params_;
      context.imageConverter->params.gifPalette =
          encoder->codec_id == AV_CODEC_ID_GIF && encoder->pix_fmt == AV_PIX_FMT_PAL8;
      const int result =
          context.imageConverter->InitConvert(context.decoders[kSlotVideo]->codecContext, encoder, -1);
      if (result < 0) return result;
    }
  }
  if (context.outputStreams[kSlotAudio] && !context.streamCopy[kSlotAudio]) {
    context.audioConverter = std::make_unique<MCAudioConvertBase>();
    context.audioConverter->params = params_;
    return context.audioConverter->InitConvert(context.decoders[kSlotAudio]->codecContext,
                                               context.encoders[kSlotAudio]->codecContext, -1);
  }
  return 0;
}
