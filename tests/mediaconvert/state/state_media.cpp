#include "tests/mediaconvert/state/state_media.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libswscale/swscale.h>
}

#include "tests/engine/media/support/media_programs.h"

namespace {

// A picture brighter than this on average is the drawn white box; testsrc2 stays far below.
constexpr double kWhiteMean = 200;
constexpr double kWindowSeconds = 0.005;
// The beep is four times the carrier's 440 Hz: many more zero crossings per window.
constexpr int kBeepCrossings = 9;
// The beep doubles the carrier's level; the tail a codec pads the sound with stays far below.
constexpr float kBeepPeak = 0.2f;

}  // namespace

bool MakeSyncInput(const std::string& path, const std::vector<std::string>& extraArgs) {
  const bool mkv = path.size() > 4 && path.substr(path.size() - 4) == ".mkv";
  std::vector<std::string> args = {
      "-f", "lavfi", "-i",
      "testsrc2=size=320x240:rate=25,drawbox=color=white:t=fill:enable='lt(mod(t\\,1)\\,0.04)'", "-f", "lavfi",
      "-i", "sine=frequency=440:beep_factor=4:sample_rate=48000", "-t", "3"};
  if (mkv) {
    args.insert(args.end(), {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-c:a", "libopus"});
  } else {
    args.insert(args.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"});
  }
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  args.push_back(path);
  return RunFfmpeg(args);
}

bool CopyWithDisplayRotation(const std::string& input, const std::string& output, int clockwise) {
  AVFormatContext* in = nullptr;
  if (avformat_open_input(&in, input.c_str(), nullptr, nullptr) < 0) return false;
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> inGuard(
      in, [](AVFormatContext* f) { avformat_close_input(&f); });
  AVFormatContext* out = nullptr;
  if (avformat_find_stream_info(in, nullptr) < 0 ||
      avformat_alloc_output_context2(&out, nullptr, nullptr, output.c_str()) < 0) {
    return false;
  }
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> outGuard(out, [](AVFormatContext* f) {
    avio_closep(&f->pb);
    avformat_free_context(f);
  });
  for (unsigned i = 0; i < in->nb_streams; ++i) {
    AVStream* stream = avformat_new_stream(out, nullptr);
    if (!stream || avcodec_parameters_copy(stream->codecpar, in->streams[i]->codecpar) < 0) return false;
    stream->codecpar->codec_tag = 0;
    stream->time_base = in->streams[i]->time_base;
    if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
    auto* matrix = reinterpret_cast<int32_t*>(
        av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, sizeof(int32_t) * 9));
    if (!matrix) return false;
    // FFmpeg's readers take a matrix set to an angle as that turn clockwise.
    av_display_rotation_set(matrix, clockwise);
  }
  if (avio_open(&out->pb, output.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(out, nullptr) < 0) {
    return false;
  }
  AVPacket* packet = av_packet_alloc();
  bool written = true;
  while (written && av_read_frame(in, packet) >= 0) {
    av_packet_rescale_ts(packet, in->streams[packet->stream_index]->time_base,
                         out->streams[packet->stream_index]->time_base);
    written = av_interleaved_write_frame(out, packet) >= 0;
  }
  av_packet_free(&packet);
  return written && av_write_trailer(out) >= 0;
}

int TraceHook::StatePrepare(MCStateContext& context) {
  ++calls_;
  const bool newPicture = context.currentStateId == kStateDeCode && context.nextStateId == kStateConvert &&
                          context.currentStreamType == kSlotVideo;
  const std::int64_t pts = newPicture ? context.frame->pts : 0;
  inner_.StatePrepare(context);
  if (newPicture && context.nextStateId == kStateDeCode) droppedPts.push_back(pts);
  if (newPicture && context.nextStateId == kStateConvert) ++keptPictures;
  if (action_) action_(context, calls_);
  steps.push_back({context.currentStateId, context.nextStateId, context.currentStreamType});
  return 0;
}

RunOutcome Convert(const std::string& input, const std::string& output, const MCConvertJob& job,
                   IStateMachineHook* hook) {
  MCStateContext context(job, input, output);
  ConvertHook plain(nullptr);
  context.SetHook(hook ? hook : &plain);
  RunOutcome outcome;
  outcome.code = context.Run();
  outcome.error = context.error;
  return outcome;
}

double GrayPicture::Mean() const {
  double sum = 0;
  for (std::uint8_t value : pixels) sum += value;
  return pixels.empty() ? 0 : sum / pixels.size();
}

std::vector<GrayPicture> ReadGrayPictures(const std::string& path) {
  std::vector<GrayPicture> pictures;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return pictures;
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> formatGuard(
      format, [](AVFormatContext* f) { avformat_close_input(&f); });
  if (avformat_find_stream_info(format, nullptr) < 0) return pictures;
  const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (index < 0) return pictures;
  const AVStream* stream = format->streams[index];
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  AVCodecContext* decoder = avcodec_alloc_context3(codec);
  std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> decoderGuard(
      decoder, [](AVCodecContext* c) { avcodec_free_context(&c); });
  avcodec_parameters_to_context(decoder, stream->codecpar);
  if (avcodec_open2(decoder, codec, nullptr) < 0) return pictures;
  // AVI keeps no presentation stamps: a player shows its pictures one frame time after another.
  const bool byCount = std::string(format->iformat->name) == "avi" && stream->avg_frame_rate.num > 0;
  const double frameTime = byCount ? av_q2d(av_inv_q(stream->avg_frame_rate)) : 0;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  const auto take = [&] {
    while (avcodec_receive_frame(decoder, frame) >= 0) {
      GrayPicture picture;
      picture.width = frame->width;
      picture.height = frame->height;
      if (byCount) {
        picture.time = frameTime * static_cast<double>(pictures.size());
      } else if (frame->best_effort_timestamp != AV_NOPTS_VALUE) {
        picture.time = frame->best_effort_timestamp * av_q2d(stream->time_base);
      }
      picture.pixels.resize(static_cast<std::size_t>(frame->width) * frame->height);
      SwsContext* scaler = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                          frame->width, frame->height, AV_PIX_FMT_GRAY8, SWS_POINT, nullptr,
                                          nullptr, nullptr);
      std::uint8_t* planes[] = {picture.pixels.data()};
      const int strides[] = {frame->width};
      sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
      sws_freeContext(scaler);
      pictures.push_back(std::move(picture));
      av_frame_unref(frame);
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == index && avcodec_send_packet(decoder, packet) >= 0) take();
    av_packet_unref(packet);
  }
  avcodec_send_packet(decoder, nullptr);
  take();
  av_packet_free(&packet);
  av_frame_free(&frame);
  return pictures;
}

double Difference(const GrayPicture& a, const GrayPicture& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(a.pixels[i] - b.pixels[i]);
  return sum / a.pixels.size();
}

GrayPicture TurnClockwise(const GrayPicture& picture) {
  GrayPicture turned;
  turned.time = picture.time;
  turned.width = picture.height;
  turned.height = picture.width;
  turned.pixels.resize(picture.pixels.size());
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      turned.pixels[static_cast<std::size_t>(x) * turned.width + (picture.height - 1 - y)] = picture.At(x, y);
    }
  }
  return turned;
}

std::vector<double> WhiteTimes(const std::vector<GrayPicture>& pictures) {
  std::vector<double> times;
  bool inRun = false;
  for (const GrayPicture& picture : pictures) {
    const bool white = picture.Mean() > kWhiteMean;
    if (white && !inRun) times.push_back(picture.time);
    inRun = white;
  }
  return times;
}

std::vector<double> BeepTimes(const std::vector<float>& samples, int rate, double start) {
  std::vector<double> times;
  const std::size_t window = static_cast<std::size_t>(rate * kWindowSeconds);
  bool inBeep = false;
  for (std::size_t at = 0; window > 0 && at + window <= samples.size(); at += window) {
    int crossings = 0;
    float peak = 0;
    for (std::size_t i = at + 1; i < at + window; ++i) {
      if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
      peak = std::max(peak, std::fabs(samples[i]));
    }
    const bool beep = crossings >= kBeepCrossings && peak > kBeepPeak;
    if (beep && !inBeep) times.push_back(start + static_cast<double>(at) / rate);
    inBeep = beep;
  }
  return times;
}

double Rms(const std::vector<float>& samples, std::size_t margin) {
  if (samples.size() <= 2 * margin) return 0;
  double sum = 0;
  for (std::size_t i = margin; i < samples.size() - margin; ++i) sum += double{samples[i]} * samples[i];
  return std::sqrt(sum / (samples.size() - 2 * margin));
}

std::vector<int> PacketSizes(const std::string& path, int mediaType) {
  std::vector<int> sizes;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return sizes;
  if (avformat_find_stream_info(format, nullptr) >= 0) {
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
      if (format->streams[packet->stream_index]->codecpar->codec_type == mediaType) sizes.push_back(packet->size);
      av_packet_unref(packet);
    }
    av_packet_free(&packet);
  }
  avformat_close_input(&format);
  return sizes;
}
