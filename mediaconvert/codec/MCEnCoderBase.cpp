#include "mediaconvert/codec/MCEnCoderBase.h"

#include <cmath>
#include <cstring>

#include "mediaconvert/codec/codec_options.h"
#include "mediaconvert/codec/software_encoders.h"

namespace {

constexpr char kInitEnCoderFunction[] = "MCEnCoderBase::InitEnCoder";
constexpr char kSendFunction[] = "MCEnCoderBase::SendFrame";
constexpr char kEncodeFunction[] = "MCEnCoderBase::EnCodeFrame";
constexpr std::size_t kSubtitleBufferSize = 1024 * 1024;

// A sample that is not a number or infinite makes some encoders write garbage or fail.
void SilenceNonFiniteSamples(AVFrame* frame) {
  const auto format = static_cast<AVSampleFormat>(frame->format);
  const bool planar = av_sample_fmt_is_planar(format);
  if (av_get_packed_sample_fmt(format) != AV_SAMPLE_FMT_FLT) return;
  if (av_frame_make_writable(frame) < 0) return;
  const int channels = frame->ch_layout.nb_channels;
  const int planes = planar ? channels : 1;
  const int perPlane = planar ? frame->nb_samples : frame->nb_samples * channels;
  for (int plane = 0; plane < planes; ++plane) {
    auto* samples = reinterpret_cast<float*>(frame->extended_data[plane]);
    for (int i = 0; i < perPlane; ++i) {
      if (!std::isfinite(samples[i])) samples[i] = 0;
    }
  }
}

// The parameters also fill the deprecated channel count and mask; left set, they would override
// the layout the encoder rules choose when the context opens.
void ForgetOldChannelFields(AVCodecContext* context) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  context->channels = 0;
  context->channel_layout = 0;
#pragma GCC diagnostic pop
}

bool IsSet(std::int64_t pts) { return pts != AV_NOPTS_VALUE; }

}  // namespace

MCEnCoderBase::MCEnCoderBase() { heldSubtitle_.pts = AV_NOPTS_VALUE; }

MCEnCoderBase::~MCEnCoderBase() {
  avcodec_free_context(&codecContext);
  avsubtitle_free(&heldSubtitle_);
  av_dict_free(&keptOptions_);
}

int MCEnCoderBase::InitEnCoder(const AVCodecParameters* parameters, int timeBaseNum, int timeBaseDen,
                               AVDictionary** options, const AVCodecContext* decoder) {
  if (!parameters) return Fail(AVERROR(EINVAL), kInitEnCoderFunction);
  const AVCodec* encoder = FindSoftwareEncoder(parameters->codec_id);
  if (parameters->codec_type == AVMEDIA_TYPE_SUBTITLE) subtitleBuffer_.assign(kSubtitleBufferSize, 0);
  if (!encoder) return Fail(AVERROR_ENCODER_NOT_FOUND, kInitEnCoderFunction);
  AVCodecContext* context = NewContext(encoder, parameters, AVRational{timeBaseNum, timeBaseDen}, decoder);
  if (!context) return Fail(AVERROR(ENOMEM), kInitEnCoderFunction);
  SetupCodecContext(context, options);
  return OpenKept(context, options, kInitEnCoderFunction);
}

AVCodecContext* MCEnCoderBase::NewContext(const AVCodec* encoder, const AVCodecParameters* parameters,
                                          AVRational timeBase, const AVCodecContext* decoder) {
  AVCodecContext* context = avcodec_alloc_context3(encoder);
  if (!context) return nullptr;
  if (avcodec_parameters_to_context(context, parameters) < 0) {
    avcodec_free_context(&context);
    return nullptr;
  }
  ForgetOldChannelFields(context);
  context->time_base = timeBase;
  context->framerate = av_inv_q(timeBase);
  if (!decoder) return context;
  context->chroma_sample_location = decoder->chroma_sample_location;
  if (context->codec_type == AVMEDIA_TYPE_SUBTITLE && decoder->subtitle_header) {
    context->subtitle_header = static_cast<std::uint8_t*>(av_mallocz(decoder->subtitle_header_size + 1));
    if (!context->subtitle_header) {
      avcodec_free_context(&context);
      return nullptr;
    }
    std::memcpy(context->subtitle_header, decoder->subtitle_header, decoder->subtitle_header_size);
    context->subtitle_header_size = decoder->subtitle_header_size;
  }
  return context;
}

int MCEnCoderBase::OpenKept(AVCodecContext* context, AVDictionary** options, const char* function) {
  AVDictionary* local = nullptr;
  AVDictionary** used = options ? options : &local;
  if (context->codec_type != AVMEDIA_TYPE_SUBTITLE) UseAllThreadsUnlessNamed(used);
  KeepOptions(*used);
  const int result = avcodec_open2(context, context->codec, used);
  av_dict_free(&local);
  if (result < 0) {
    avcodec_free_context(&context);
    return Fail(result, function);
  }
  avcodec_free_context(&codecContext);
  codecContext = context;
  return 0;
}

void MCEnCoderBase::KeepOptions(const AVDictionary* options) {
  av_dict_free(&keptOptions_);
  av_dict_copy(&keptOptions_, options, 0);
}

int MCEnCoderBase::SendFrame(AVFrame* frame, AVSubtitle* subtitle) {
  ReleaseHeldSubtitle();
  const bool frameHasData = frame && frame->data[0];
  const bool subtitleHasRects = subtitle && subtitle->num_rects > 0;
  const bool goesBack = (frameHasData && !(frame->pts > lastPts_)) || (subtitleHasRects && !(subtitle->pts > lastPts_));
  if (!codecContext || goesBack) {
    if (frame) av_frame_unref(frame);
    if (subtitle) avsubtitle_free(subtitle);
    return codecContext ? AVERROR(EAGAIN) : AVERROR(EINVAL);
  }
  if (codecContext->codec_type == AVMEDIA_TYPE_SUBTITLE) return SendSubtitle(subtitle);
  if (frameHasData) {
    lastPts_ = frame->pts;
    frame->pict_type = AV_PICTURE_TYPE_NONE;
    if (codecContext->codec_type == AVMEDIA_TYPE_AUDIO) SilenceNonFiniteSamples(frame);
  }
  const int result = avcodec_send_frame(codecContext, frameHasData ? frame : nullptr);
  if (frame) av_frame_unref(frame);
  if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_EOF) return Fail(result, kSendFunction);
  return result;
}

int MCEnCoderBase::EnCodeFrame(AVPacket* packet) {
  if (!codecContext || !packet) return AVERROR(EINVAL);
  if (codecContext->codec_type == AVMEDIA_TYPE_SUBTITLE) return EncodeSubtitle(packet);
  const int result = avcodec_receive_packet(codecContext, packet);
  if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_EOF) return Fail(result, kEncodeFunction);
  return result;
}

int MCEnCoderBase::ReopenEnCoder() {
  if (!codecContext) return Fail(AVERROR(EINVAL), kInitEnCoderFunction);
  AVCodecParameters* parameters = avcodec_parameters_alloc();
  if (!parameters || avcodec_parameters_from_context(parameters, codecContext) < 0) {
    avcodec_parameters_free(&parameters);
    return Fail(AVERROR(ENOMEM), kInitEnCoderFunction);
  }
  // The encoder makes its own header data when it opens.
  av_freep(&parameters->extradata);
  parameters->extradata_size = 0;
  AVCodecContext* fresh = NewContext(codecContext->codec, parameters, codecContext->time_base, codecContext);
  avcodec_parameters_free(&parameters);
  if (!fresh) return Fail(AVERROR(ENOMEM), kInitEnCoderFunction);
  const AVCodecContext& old = *codecContext;
  fresh->framerate = old.framerate;
  fresh->flags = old.flags;
  fresh->flags2 = old.flags2;
  fresh->gop_size = old.gop_size;
  fresh->max_b_frames = old.max_b_frames;
  fresh->qcompress = old.qcompress;
  fresh->qmin = old.qmin;
  fresh->qmax = old.qmax;
  fresh->global_quality = old.global_quality;
  fresh->rc_max_rate = old.rc_max_rate;
  fresh->rc_min_rate = old.rc_min_rate;
  fresh->rc_buffer_size = old.rc_buffer_size;
  fresh->mb_decision = old.mb_decision;
  fresh->compression_level = old.compression_level;
  AVDictionary* options = nullptr;
  av_dict_copy(&options, keptOptions_, 0);
  const int result = OpenKept(fresh, &options, kInitEnCoderFunction);
  av_dict_free(&options);
  return result;
}

int MCEnCoderBase::Fail(int code, const char* function) {
  error.SetError(code, function);
  return code;
}

int MCEnCoderBase::SendSubtitle(AVSubtitle* subtitle) {
  if (!subtitle) return 0;
  heldSubtitle_ = *subtitle;
  *subtitle = AVSubtitle{};
  subtitle->pts = AV_NOPTS_VALUE;
  if (IsSet(heldSubtitle_.pts)) lastPts_ = heldSubtitle_.pts;
  packetsMade_ = 0;
  return 0;
}

void MCEnCoderBase::ReleaseHeldSubtitle() {
  avsubtitle_free(&heldSubtitle_);
  heldSubtitle_.pts = AV_NOPTS_VALUE;
  // Nothing is left to encode until the next subtitle arrives.
  packetsMade_ = packetsPerSubtitle_;
}
