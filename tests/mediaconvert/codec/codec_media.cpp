#include "tests/mediaconvert/codec/codec_media.h"

#include <optional>

#include "engine/media/demux/MCDeMuxerBase.h"
#include "mediaconvert/audio/MCAudioConvertBase.h"
#include "mediaconvert/codec/MCDeCoderBase.h"
#include "mediaconvert/codec/MCEnCoderBase.h"
#include "mediaconvert/codec/encoder_params.h"
#include "mediaconvert/muxer/MCMuxer.h"
#include "tests/engine/media/support/media_programs.h"

extern "C" {
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

std::string OptionValue(const AVDictionary* options, const char* key) {
  const AVDictionaryEntry* entry = av_dict_get(options, key, nullptr, 0);
  return entry ? entry->value : "";
}

std::string PrivateOption(const AVCodecContext& context, const char* name) {
  std::uint8_t* value = nullptr;
  if (av_opt_get(context.priv_data, name, 0, &value) < 0) return "";
  std::string text(reinterpret_cast<char*>(value));
  av_free(value);
  return text;
}

bool MakeTestInput(const std::string& path) {
  return RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-f", "lavfi", "-i",
                    "sine=frequency=440:sample_rate=48000", "-t", "2", "-c:v", "libx264", "-preset", "ultrafast",
                    "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le", path});
}

namespace {

// One decoded input stream and its encoded output stream.
struct StreamPath {
  AVStream* input = nullptr;
  int outputIndex = -1;
  AVRational outputTimeBase{0, 1};
  MCDeCoderBase decoder;
  MCEnCoderBase encoder;
};

class Transcoder {
 public:
  Transcoder(const MCConvertJob& job, TranscodeOutcome& outcome) : job_(job), outcome_(outcome) {}
  ~Transcoder() { sws_freeContext(scaler_); }

  void Run(const std::string& input, const std::string& output, AVCodecID video, AVCodecID audio) {
    if (!Check(demuxer_.InitDeMuxer(input.c_str(), nullptr), demuxer_.Error())) return;
    if (!Check(muxer_.InitOutputFmt(output.c_str(), nullptr), muxer_.error)) return;
    AVFormatContext* format = demuxer_.FormatContext();
    if (!Open(video_, format->streams[demuxer_.VideoIndex()], video)) return;
    if (audio != AV_CODEC_ID_NONE) {
      audio_.emplace();
      if (!Open(*audio_, format->streams[demuxer_.AudioIndex()], audio)) return;
      if (!Check(audioConverter_.InitConvert(audio_->decoder.codecContext, audio_->encoder.codecContext, -1),
                 audioConverter_.error)) {
        return;
      }
      outcome_.audioPriming = audio_->encoder.codecContext->initial_padding;
      outcome_.audioFrameSize = audio_->encoder.codecContext->frame_size;
      outcome_.audioSampleRate = audio_->encoder.codecContext->sample_rate;
    }
    if (!Check(muxer_.WriteHead(), muxer_.error)) return;
    PacketPtr packet(av_packet_alloc());
    while (outcome_.result == 0 && demuxer_.GetStreamPacket(packet.get()) == 0 && packet->data) {
      if (packet->stream_index == video_.input->index) {
        Decode(video_, packet.get());
      } else if (audio_ && packet->stream_index == audio_->input->index) {
        Decode(*audio_, packet.get());
      }
      av_packet_unref(packet.get());
    }
    if (outcome_.result != 0) return;
    Decode(video_, nullptr);
    Drain(video_);
    if (audio_) {
      Decode(*audio_, nullptr);
      audioConverter_.error.code = AVERROR_EOF;
      TakeConvertedSound();
      Drain(*audio_);
    }
    Check(muxer_.WriteTrailer(), muxer_.error);
  }

 private:
  bool Check(int result, const MCErrorInfo& error) {
    if (result < 0 && outcome_.result == 0) {
      outcome_.result = result;
      outcome_.failure = error.functionName + ": " + error.errorText;
    }
    return result >= 0;
  }

  bool Open(StreamPath& path, AVStream* input, AVCodecID codec) {
    path.input = input;
    if (!Check(path.decoder.InitDeCoder(input->codecpar, input->time_base.num, input->time_base.den, nullptr),
               path.decoder.error)) {
      return false;
    }
    AVCodecParameters* chosen = nullptr;
    AVDictionary* options = nullptr;
    AVRational timeBase{};
    const int result = ChooseEncoderParams(job_, codec, input, &chosen, &options, &timeBase);
    ParametersPtr parameters(chosen);
    if (!Check(result, MCErrorInfo{})) return false;
    if (muxer_.formatContext->oformat->flags & AVFMT_GLOBALHEADER) {
      av_dict_set(&options, "flags", "+global_header", AV_DICT_APPEND);
    }
    const int opened =
        path.encoder.InitEnCoder(parameters.get(), timeBase.num, timeBase.den, &options, path.decoder.codecContext);
    av_dict_free(&options);
    if (!Check(opened, path.encoder.error)) return false;
    ParametersPtr written(avcodec_parameters_alloc());
    avcodec_parameters_from_context(written.get(), path.encoder.codecContext);
    path.outputTimeBase = path.encoder.codecContext->time_base;
    path.outputIndex = muxer_.AddStream(written.get(), path.outputTimeBase);
    return Check(path.outputIndex, muxer_.error);
  }

  void Decode(StreamPath& path, AVPacket* packet) {
    path.decoder.SendPacket(packet);
    FramePtr frame(av_frame_alloc());
    while (outcome_.result == 0 && path.decoder.ReceiveFrame(frame.get(), nullptr) == 0) {
      if (&path == &video_) {
        EncodePicture(frame.get());
      } else {
        Check(audioConverter_.SendFrameConvert(frame.get()), audioConverter_.error);
        av_frame_unref(frame.get());
        TakeConvertedSound();
      }
    }
  }

  void EncodePicture(AVFrame* frame) {
    const AVCodecContext* encoder = video_.encoder.codecContext;
    frame->pts = av_rescale_q(frame->pts, video_.input->time_base, encoder->time_base);
    FramePtr converted = ConvertPicture(frame);
    AVFrame* sent = converted ? converted.get() : frame;
    ++picturesSent_;
    FramePtr again(picturesSent_ == 9 ? av_frame_clone(sent) : nullptr);
    Check(video_.encoder.SendFrame(sent, nullptr), video_.encoder.error);
    WritePackets(video_);
    if (picturesSent_ == 10 && pastPicture_) {
      if (video_.encoder.SendFrame(pastPicture_.get(), nullptr) == AVERROR(EAGAIN)) ++outcome_.oldFramesRefused;
      WritePackets(video_);
    }
    if (again) pastPicture_ = std::move(again);
  }

  // Only GIF wants another pixel format than the decoder gives.
  FramePtr ConvertPicture(const AVFrame* frame) {
    const AVCodecContext* encoder = video_.encoder.codecContext;
    if (frame->format == encoder->pix_fmt) return nullptr;
    scaler_ = sws_getCachedContext(scaler_, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                   encoder->width, encoder->height, encoder->pix_fmt, SWS_BILINEAR, nullptr, nullptr,
                                   nullptr);
    FramePtr converted(av_frame_alloc());
    converted->format = encoder->pix_fmt;
    converted->width = encoder->width;
    converted->height = encoder->height;
    av_frame_get_buffer(converted.get(), 0);
    sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, converted->data, converted->linesize);
    converted->pts = frame->pts;
    return converted;
  }

  void TakeConvertedSound() {
    FramePtr frame(av_frame_alloc());
    while (outcome_.result == 0 && audioConverter_.GetFrameConvert(frame.get()) == 0) {
      Check(audio_->encoder.SendFrame(frame.get(), nullptr), audio_->encoder.error);
      WritePackets(*audio_);
      if (audioConverter_.error.code == AVERROR_EOF) break;
    }
  }

  void WritePackets(StreamPath& path) {
    PacketPtr packet(av_packet_alloc());
    while (outcome_.result == 0 && path.encoder.EnCodeFrame(packet.get()) == 0) {
      av_packet_rescale_ts(packet.get(), path.encoder.codecContext->time_base, path.outputTimeBase);
      packet->stream_index = path.outputIndex;
      Check(muxer_.WritePacket(packet.get()), muxer_.error);
      av_packet_unref(packet.get());
    }
  }

  void Drain(StreamPath& path) {
    Check(path.encoder.SendFrame(nullptr, nullptr), path.encoder.error);
    WritePackets(path);
  }

  const MCConvertJob& job_;
  TranscodeOutcome& outcome_;
  MCDeMuxerBase demuxer_;
  MCMuxer muxer_;
  StreamPath video_;
  std::optional<StreamPath> audio_;
  MCAudioConvertBase audioConverter_;
  SwsContext* scaler_ = nullptr;
  int picturesSent_ = 0;
  FramePtr pastPicture_;
};

}  // namespace

TranscodeOutcome Transcode(const std::string& input, const std::string& output, AVCodecID video, AVCodecID audio,
                           const MCConvertJob& job) {
  TranscodeOutcome outcome;
  {
    Transcoder transcoder(job, outcome);
    transcoder.Run(input, output, video, audio);
  }
  return outcome;
}
