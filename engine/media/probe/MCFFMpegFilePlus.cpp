#include "engine/media/probe/MCFFMpegFilePlus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>

#include "engine/media/codecs/encoder_capabilities.h"
#include "engine/media/mediainfo/mediainfo_queries.h"
#include "engine/media/util/mc_paths.h"
#include "engine/media/util/mc_strings.h"
#include "engine/media/util/mc_text.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

namespace {

constexpr double kMicrosecondsPerSecond = 1000000.0;
constexpr std::int64_t kBitsPerKilobit = 1000;
constexpr AVRational kMilliseconds = {1, 1000};
constexpr double kMillisecondsPerSecond = 1000.0;
const std::wstring kFormatNameDelimiters = L",";
constexpr char kSizeSeparator[] = "x";
// Older FFmpeg put a video's rotation into its metadata under this key; newer keeps it as a
// display matrix, from which the entry is made again.
constexpr char kRotateKey[] = "rotate";
constexpr double kFullTurn = 360.0;

double ContainerDuration(const AVFormatContext* context) {
  return static_cast<double>(context->duration) / kMicrosecondsPerSecond;
}

std::int64_t ContainerKilobits(const AVFormatContext* context) { return context->bit_rate / kBitsPerKilobit; }

double StreamDuration(const AVStream* stream) {
  const double seconds =
      static_cast<double>(av_rescale_q(stream->duration, stream->time_base, kMilliseconds)) / kMillisecondsPerSecond;
  return std::max(seconds, 0.0);
}

void CopyMetadata(const AVDictionary* dict, StreamMetadata& metadata) {
  const AVDictionaryEntry* entry = nullptr;
  while ((entry = av_dict_get(dict, "", entry, AV_DICT_IGNORE_SUFFIX))) metadata[entry->key] = entry->value;
}

void AddRotation(const AVStream* stream, StreamMetadata& metadata) {
  if (metadata.count(kRotateKey)) return;
  double degrees = StreamRotationDegrees(stream);
  if (degrees == 0) return;
  if (degrees < 0) degrees += kFullTurn;
  char text[32];
  std::snprintf(text, sizeof text, "%g", degrees);
  metadata[kRotateKey] = text;
}

std::wstring LowerText(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

void ReadContainer(const AVFormatContext* context, MediaFileInfo& info) {
  info.duration = ContainerDuration(context);
  if (!context->iformat) return;
  info.formatName = LowerText(MCUtf8ToWide(context->iformat->name));
  info.formatNames = MCSplitWString(info.formatName, kFormatNameDelimiters);
  info.tags.AddCommaList(context->iformat->name);
  if (context->metadata) info.tags.AddFromDict(context->metadata, true);
}

void ReadAudio(const AVStream* stream, MediaFileInfo& info) {
  const AVCodecParameters* codec = stream->codecpar;
  AudioStreamInfo& audio = info.audio;
  info.hasAudio = true;
  audio.channels = codec->ch_layout.nb_channels;
  audio.bitRate = static_cast<double>(codec->bit_rate) / kBitsPerKilobit;
  audio.sampleRate = codec->sample_rate;
  audio.duration = StreamDuration(stream);
  audio.timeBase = stream->time_base;
  info.tags.AddFromDict(stream->metadata, true);
  audio.codecId = codec->codec_id;
  audio.bitsPerRawSample = codec->bits_per_raw_sample;
  CopyMetadata(stream->metadata, audio.metadata);
}

// Frames in `seconds` at the stream's own rate; 0 when the rate is unknown.
std::int64_t FrameCount(double seconds, AVRational rate) {
  if (rate.num <= 0 || rate.den <= 0) return 0;
  return static_cast<std::int64_t>(seconds / rate.den * rate.num);
}

void ReadVideo(AVFormatContext* context, AVStream* stream, MediaFileInfo& info) {
  const AVCodecParameters* codec = stream->codecpar;
  VideoStreamInfo& video = info.video;
  info.hasVideo = true;
  video.codecName = MCUtf8ToWide(avcodec_get_name(codec->codec_id));
  video.width = codec->width;
  video.height = codec->height;
  video.sizeText = MCUtf8ToWide(std::to_string(video.width) + kSizeSeparator + std::to_string(video.height));
  video.duration = StreamDuration(stream);
  video.frameRate = NormalizeFrameRate(stream, av_guess_frame_rate(context, stream, nullptr));
  video.frameCount = FrameCount(video.duration, stream->r_frame_rate);
  video.bitRate = codec->bit_rate / kBitsPerKilobit;
  video.timeBase = stream->time_base;
  video.codecId = codec->codec_id;
  CopyMetadata(stream->metadata, video.metadata);
  AddRotation(stream, video.metadata);
}

// Stream bit rates FFmpeg cannot give, or gives above the whole file's, are asked of MediaInfo.
void CheckBitRates(const AVFormatContext* context, MediaFileInfo& info) {
  const std::int64_t containerKilobits = ContainerKilobits(context);
  if (info.audio.bitRate <= 0 || info.audio.bitRate > static_cast<double>(containerKilobits)) {
    // A rate FFmpeg did give is kept when MediaInfo has none to offer instead.
    const double fromMediaInfo = MediaInfoGetAudioBitRate(info.path);
    if (fromMediaInfo > 0 || info.audio.bitRate <= 0) info.audio.bitRate = fromMediaInfo;
  }
  if (info.video.bitRate <= 0 || info.video.bitRate > containerKilobits) {
    info.video.bitRate = MediaInfoGetVideoBitRate(info.path);
    if (info.video.bitRate <= 0) info.video.bitRate = containerKilobits;
  }
}

// FFmpeg gives no (or a negative) duration for some files; MediaInfo's then stands for all.
void CheckDuration(MediaFileInfo& info) {
  if (info.duration > 0) return;
  const double seconds = MediaInfoGetDuration(info.path);
  info.duration = seconds;
  info.audio.duration = seconds;
  info.video.duration = seconds;
}

}  // namespace

double StreamRotationDegrees(const AVStream* stream) {
  const auto* matrix =
      reinterpret_cast<const int32_t*>(av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
  if (!matrix) return 0.0;
  // FFmpeg gives the angle counter-clockwise.
  const double degrees = -av_display_rotation_get(matrix);
  return std::isnan(degrees) ? 0.0 : degrees;
}

std::unique_ptr<MediaFileInfo> DescribeMediaFile(AVFormatContext* context, const std::wstring& path, AVStream* audio,
                                                 AVStream* video, bool hasSubtitle) {
  auto info = std::make_unique<MediaFileInfo>();
  info->path = path;
  info->fileSize = MCGetFileSize(path);
  ReadContainer(context, *info);
  if (audio) ReadAudio(audio, *info);
  if (video) ReadVideo(context, video, *info);
  info->hasSubtitle = hasSubtitle;
  CheckBitRates(context, *info);
  CheckDuration(*info);
  return info;
}

MCFFMpegFilePlus::MCFFMpegFilePlus() : demuxer_(std::make_unique<MCDeMuxerBase>()) {}

std::unique_ptr<MediaFileInfo> MCFFMpegFilePlus::ProbeMediaFile(const char* utf8Path) {
  if (!utf8Path) return nullptr;
  path_ = MCUtf8ToWide(utf8Path);
  if (demuxer_->InitDeMuxer(utf8Path, nullptr) < 0) return nullptr;
  return DescribeMediaFile(demuxer_->FormatContext(), path_, GetAudioStream(), GetVideoStream(),
                           GetSubtitleStream() != nullptr);
}

AVStream* MCFFMpegFilePlus::StreamAt(int index) const {
  AVFormatContext* context = demuxer_->FormatContext();
  if (!context || index < 0 || static_cast<unsigned>(index) >= context->nb_streams) return nullptr;
  return context->streams[index];
}

AVStream* MCFFMpegFilePlus::GetAudioStream() const { return StreamAt(demuxer_->AudioIndex()); }
AVStream* MCFFMpegFilePlus::GetVideoStream() const { return StreamAt(demuxer_->VideoIndex()); }
AVStream* MCFFMpegFilePlus::GetSubtitleStream() const { return StreamAt(demuxer_->SubtitleIndex()); }
