#include "mediaconvert/legacy/MCVideoTranscoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/buffersink.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "mediaconvert/legacy/MCTranscodeBuffers.h"
#include "mediaconvert/legacy/legacy_message.h"
#include "mediaconvert/mediafile/MCFFMpegFile.h"
#include "mediaconvert/video/MCVideoFilterGraph.h"

namespace {

constexpr int kPictureAlignment = 4;

}  // namespace

MCVideoTranscoder::MCVideoTranscoder(MCTranscodeBuffers& buffers) : buffers_(buffers), filtered_(av_frame_alloc()) {}

MCVideoTranscoder::~MCVideoTranscoder() {
  sws_freeContext(scaler_);
  av_frame_free(&filtered_);
}

void MCVideoTranscoder::SetFiles(MCFFMpegFile* input, MCFFMpegFile* output) {
  input_ = input;
  output_ = output;
  graph_.reset();
}

int MCVideoTranscoder::CreateScaler(int sourceWidth, int sourceHeight, AVPixelFormat sourceFormat, int targetWidth,
                                    int targetHeight, AVPixelFormat targetFormat) {
  sws_freeContext(scaler_);
  scaler_ = sws_getContext(sourceWidth, sourceHeight, sourceFormat, targetWidth, targetHeight, targetFormat,
                           SWS_BICUBIC, nullptr, nullptr, nullptr);
  if (!scaler_) return -1;
  scaledWidth_ = sourceWidth;
  scaledHeight_ = sourceHeight;
  scaledFormat_ = sourceFormat;
  return 0;
}

int MCVideoTranscoder::AllocOutputFrame() {
  const AVCodecContext* encoder = output_ ? output_->VideoContext() : nullptr;
  if (!encoder) return -1;
  if (buffers_.outputFrame && buffers_.outputFrame->width == encoder->width &&
      buffers_.outputFrame->height == encoder->height && buffers_.outputFrame->format == encoder->pix_fmt) {
    return 0;
  }
  buffers_.FreeOutputFrame();
  AVFrame* frame = av_frame_alloc();
  if (!frame || av_image_alloc(frame->data, frame->linesize, encoder->width, encoder->height, encoder->pix_fmt,
                               kPictureAlignment) < 0) {
    av_frame_free(&frame);
    MC_LEGACY_MESSAGE("Could not allocate output frame\n %s %d");
    return -1;
  }
  frame->width = encoder->width;
  frame->height = encoder->height;
  frame->format = encoder->pix_fmt;
  buffers_.outputFrame = frame;
  return 0;
}

int MCVideoTranscoder::DecodePacket(AVPacket* packet, bool* eof, bool* gotFrame) {
  *gotFrame = false;
  AVCodecContext* decoder = input_ ? input_->VideoContext() : nullptr;
  if (!decoder) return AVERROR(EINVAL);
  if (!buffers_.decodedFrame) {
    std::fprintf(stderr, "Could not allocate input frame\n");
    return AVERROR(ENOMEM);
  }
  const int sent = avcodec_send_packet(decoder, packet);
  if (sent == AVERROR_INVALIDDATA) return 0;
  if (sent < 0 && sent != AVERROR_EOF && sent != AVERROR(EAGAIN)) {
    MC_LEGACY_MESSAGE("error send video packet\n%s %d\n");
    return sent;
  }
  return ReceiveFrame(eof, gotFrame);
}

int MCVideoTranscoder::ReceiveFrame(bool* eof, bool* gotFrame) {
  *gotFrame = false;
  av_frame_unref(buffers_.decodedFrame);
  const int received = avcodec_receive_frame(input_->VideoContext(), buffers_.decodedFrame);
  if (received == AVERROR(EAGAIN)) return 0;
  if (received == AVERROR_EOF) {
    *eof = true;
    return 0;
  }
  if (received < 0) {
    MC_LEGACY_MESSAGE("decode video error\n%s %d\n");
    return received;
  }
  // A picture without a time cannot be placed.
  if (buffers_.decodedFrame->best_effort_timestamp == AV_NOPTS_VALUE) {
    MC_LEGACY_MESSAGE("decode video error\n%s %d\n");
    return AVERROR_INVALIDDATA;
  }
  *gotFrame = true;
  return 0;
}

int MCVideoTranscoder::EncodeAndWrite(MCFFMpegFile* output, AVFrame* frame, bool* eof, bool* dataPresent) {
  *dataPresent = false;
  AVCodecContext* encoder = output ? output->VideoContext() : nullptr;
  if (!encoder) return AVERROR(EINVAL);
  if (frame) {
    frame->pict_type = AV_PICTURE_TYPE_NONE;
    av_frame_remove_side_data(frame, AV_FRAME_DATA_A53_CC);
  }
  const int sent = avcodec_send_frame(encoder, frame);
  if (sent < 0 && sent != AVERROR_EOF && sent != AVERROR(EAGAIN)) {
    LegacyCodeMessage("Could not send packet for encoding (error '%s')\n", sent);
    return 0;
  }
  return ReceiveEncoded(output, eof, dataPresent);
}

int MCVideoTranscoder::ReceiveEncoded(MCFFMpegFile* output, bool* eof, bool* dataPresent) {
  AVCodecContext* encoder = output->VideoContext();
  const AVStream* stream = output->GetVideoStream();
  AVPacket* packet = buffers_.outputPacket;
  for (;;) {
    const int result = avcodec_receive_packet(encoder, packet);
    if (result == AVERROR(EAGAIN) || result == AVERROR_INVALIDDATA) return 0;
    if (result == AVERROR_EOF) {
      *eof = true;
      return 0;
    }
    if (result < 0) {
      LegacyCodeMessage("Could not encode frame (error '%s')\n", result);
      return result;
    }
    av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
    packet->stream_index = stream->index;
    *dataPresent = true;
    if (!output->WritePacket(packet)) return AVERROR(EIO);
  }
}

int MCVideoTranscoder::Scale(const AVFrame* picture) {
  const AVCodecContext* encoder = output_->VideoContext();
  if (!scaler_ || picture->width != scaledWidth_ || picture->height != scaledHeight_ ||
      picture->format != scaledFormat_) {
    if (CreateScaler(picture->width, picture->height, static_cast<AVPixelFormat>(picture->format), encoder->width,
                     encoder->height, encoder->pix_fmt) < 0) {
      return -1;
    }
  }
  AVFrame* out = buffers_.outputFrame;
  sws_scale(scaler_, picture->data, picture->linesize, 0, picture->height, out->data, out->linesize);
  out->pts = picture->pts;
  return 0;
}

int MCVideoTranscoder::NextFiltered(AVFrame* picture) {
  if (picture) {
    const int sent = graph_->SendFrame(picture);
    if (sent < 0) return sent;
  }
  av_frame_unref(filtered_);
  AVFilterContext* sink = graph_->Sink();
  const int result = av_buffersink_get_frame(sink, filtered_);
  if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return 1;
  if (result < 0) return result;
  filtered_->pts = av_rescale_q(filtered_->pts, av_buffersink_get_time_base(sink), output_->VideoContext()->time_base);
  return 0;
}

void MCVideoTranscoder::FitSize(int maxWidth, int maxHeight, int* width, int* height) {
  if (*width <= 0 || *height <= 0) return;
  const int fitted = static_cast<int>(static_cast<std::int64_t>(maxHeight) * *width / *height);
  if (fitted < maxWidth) {
    *width = fitted;
    *height = maxHeight;
  } else {
    *height = static_cast<int>(static_cast<std::int64_t>(maxWidth) * *height / *width);
    *width = maxWidth;
  }
}
