#include "mediaconvert/mediafile/MCFFMpegFile.h"
#include "mediaconvert/mediafile/file_message.h"

#include <cmath>
#include <cstdio>

#include "engine/media/fixers/IFmtBugfixer.h"
#include "engine/media/probe/MCFFMpegFilePlus.h"
#include "engine/media/util/mc_text.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr double kFullTurn = 360.0;
// A display matrix within this share of a turn of a whole turn counts as no rotation.
constexpr double kTurnTolerance = 0.0025;
// Rotations further than this from a quarter turn cannot be shown by turning the picture.
constexpr double kQuarterTurnSlack = 2.0;
constexpr double kQuarterTurn = 90.0;

// Whether the stream at `index` should replace the chosen one: the chosen one has no known start.
bool PreferStream(const AVFormatContext* context, int chosen) {
  return chosen < 0 || context->streams[chosen]->start_time == AV_NOPTS_VALUE;
}

void FreeContexts(AVCodecContext*& audio, AVCodecContext*& video, AVCodecContext*& subtitle) {
  avcodec_free_context(&audio);
  avcodec_free_context(&video);
  avcodec_free_context(&subtitle);
}

// A decoder context with the stream's parameters, or null after printing why not.
AVCodecContext* NewDecoderContext(const AVCodec* decoder, const AVStream* stream, const char* allocMessage) {
  AVCodecContext* context = avcodec_alloc_context3(decoder);
  if (!context) {
    std::printf(allocMessage, __FILE__, __LINE__);
    return nullptr;
  }
  if (avcodec_parameters_to_context(context, stream->codecpar) < 0) {
    MC_FILE_MESSAGE("copy context error\n%s %d\n");
    avcodec_free_context(&context);
  }
  return context;
}

// The display matrix's rotation in degrees within one turn; 0 without a matrix.
double DisplayRotation(const AVStream* stream) {
  double degrees = StreamRotationDegrees(stream);
  degrees -= kFullTurn * std::floor(degrees / kFullTurn + kTurnTolerance);
  const double offQuarter = std::fabs(degrees - kQuarterTurn * std::round(degrees / kQuarterTurn));
  if (offQuarter > kQuarterTurnSlack) {
    av_log(nullptr, AV_LOG_WARNING, "Video rotation of %.2f degrees is not a quarter turn; kept as it is.\n", degrees);
  }
  return degrees;
}

}  // namespace

MCFFMpegFile::~MCFFMpegFile() { Reset(); }

// Closed by the kind of context, whatever its stream count, so that no context is left behind.
void MCFFMpegFile::CloseFormat() {
  if (!format_) return;
  if (format_->iformat) {
    avformat_close_input(&format_);
    return;
  }
  if (format_->oformat && !(format_->oformat->flags & AVFMT_NOFILE)) avio_closep(&format_->pb);
  avformat_free_context(format_);
  format_ = nullptr;
}

void MCFFMpegFile::Reset() {
  FreeContexts(audio_, video_, subtitle_);
  CloseFormat();
  subtitleIndex_ = videoIndex_ = audioIndex_ = -1;
}

std::unique_ptr<MediaFileInfo> MCFFMpegFile::Open(const char* utf8Path, bool openAudio, bool openVideo) {
  if (!utf8Path) return nullptr;
  path_ = MCUtf8ToWide(utf8Path);
  if (OpenInput(utf8Path, openAudio, openVideo) != 0) return nullptr;
  return GetMediaInfo();
}

int MCFFMpegFile::OpenInput(const char* path, bool openAudio, bool openVideo) {
  if (!path) return AVERROR(EINVAL);
  Reset();
  format_ = avformat_alloc_context();
  if (!format_) return AVERROR(ENOMEM);
  int result = avformat_open_input(&format_, path, nullptr, nullptr);
  if (result < 0) {
    MC_FILE_MESSAGE("create input error \n%s %d\n");
    return result;  // FFmpeg freed the context on failure
  }
  result = avformat_find_stream_info(format_, nullptr);
  if (result < 0) {
    MC_FILE_MESSAGE("without input stream in the video \n%s %d\n");
    CloseFormat();
    return result;
  }
  if (auto fixer = CreateFmtBugfixer(format_->iformat->name)) fixer->FixFile(format_);
  result = OpenDecoders(openAudio, openVideo);
  if (result != 0) {
    Reset();
  }
  return result;
}

int MCFFMpegFile::OpenDecoders(bool openAudio, bool openVideo) {
  const AVCodec* audioDecoder = nullptr;
  const AVCodec* videoDecoder = nullptr;
  const AVCodec* subtitleDecoder = nullptr;
  for (unsigned i = 0; i < format_->nb_streams; ++i) {
    const int index = static_cast<int>(i);
    const AVCodecParameters* codec = format_->streams[i]->codecpar;
    if (codec->codec_type == AVMEDIA_TYPE_VIDEO && PreferStream(format_, videoIndex_)) {
      videoIndex_ = index;
      videoDecoder = avcodec_find_decoder(codec->codec_id);
      if (!videoDecoder) {
        MC_FILE_MESSAGE("can't create vcodec \n%s %d\n");
        return -1;
      }
    } else if (codec->codec_type == AVMEDIA_TYPE_AUDIO && PreferStream(format_, audioIndex_)) {
      audioIndex_ = index;
      audioDecoder = avcodec_find_decoder(codec->codec_id);
      if (!audioDecoder) {
        MC_FILE_MESSAGE("can't create acodec \n%s %d\n");
        return -1;
      }
    } else if (codec->codec_type == AVMEDIA_TYPE_SUBTITLE && !subtitleDecoder) {
      subtitleDecoder = avcodec_find_decoder(codec->codec_id);
      if (subtitleDecoder) {
        subtitleIndex_ = index;
      } else {
        MC_FILE_MESSAGE("can't create acodec \n%s %d\n");
      }
    }
  }
  if (openAudio && audioDecoder) {
    const AVStream* stream = format_->streams[audioIndex_];
    audio_ = NewDecoderContext(audioDecoder, stream, "can't create audioctx \n%s %d\n");
    if (!audio_) return -1;
    audio_->pkt_timebase = AVRational{1, audio_->sample_rate};
    const int result = avcodec_open2(audio_, audioDecoder, nullptr);
    if (result < 0) {
      av_log(nullptr, AV_LOG_ERROR, "Cannot open audio decoder\n%s %d\n", __FILE__, __LINE__);
      return result;
    }
  }
  if (openVideo && videoDecoder) {
    AVStream* stream = format_->streams[videoIndex_];
    video_ = NewDecoderContext(videoDecoder, stream, "can't create videoctx\n%s %d\n");
    if (!video_) return -1;
    video_->framerate = av_guess_frame_rate(format_, stream, nullptr);
    const int result = avcodec_open2(video_, videoDecoder, nullptr);
    if (result < 0) {
      av_log(nullptr, AV_LOG_ERROR, "Cannot open video decoder\n%s %d\n", __FILE__, __LINE__);
      return result;
    }
  }
  if (subtitleDecoder) {
    subtitle_ = NewDecoderContext(subtitleDecoder, format_->streams[subtitleIndex_], "can't create subtitilectx\n%s %d\n");
    if (!subtitle_) return -1;
    const int result = avcodec_open2(subtitle_, subtitleDecoder, nullptr);
    if (result < 0) {
      av_log(nullptr, AV_LOG_ERROR, "Cannot open video decoder\n%s %d\n", __FILE__, __LINE__);
      return result;
    }
  }
  return 0;
}

std::unique_ptr<MediaFileInfo> MCFFMpegFile::GetMediaInfo() const {
  if (!format_ || !format_->iformat) return nullptr;
  return DescribeMediaFile(format_, path_, GetAudioStream(), GetVideoStream(), HasSubtitleStream());
}

bool MCFFMpegFile::WriteHeader() { return format_ && avformat_write_header(format_, nullptr) >= 0; }
bool MCFFMpegFile::WriteTrailer() { return format_ && av_write_trailer(format_) == 0; }
bool MCFFMpegFile::WritePacket(AVPacket* packet) { return format_ && av_interleaved_write_frame(format_, packet) >= 0; }
bool MCFFMpegFile::ReadPacket(AVPacket* packet) { return packet && format_ && av_read_frame(format_, packet) >= 0; }

bool MCFFMpegFile::FlushVideoDecoder() {
  if (!video_) return false;
  avcodec_flush_buffers(video_);
  return true;
}

void MCFFMpegFile::CloseInput() {
  if (format_ && format_->iformat) avformat_close_input(&format_);
}

AVStream* MCFFMpegFile::StreamAt(int index) const {
  if (!format_ || index < 0 || static_cast<unsigned>(index) >= format_->nb_streams) return nullptr;
  return format_->streams[index];
}

AVStream* MCFFMpegFile::GetAudioStream() const { return StreamAt(audioIndex_); }
AVStream* MCFFMpegFile::GetVideoStream() const { return StreamAt(videoIndex_); }
AVStream* MCFFMpegFile::GetSubtitleStream() const { return StreamAt(subtitleIndex_); }

// FFmpeg 5.1 no longer gives a "rotate" entry; the display matrix carries the rotation.
std::string MCFFMpegFile::GetRotateTag() const {
  const AVStream* stream = GetVideoStream();
  if (!stream) return {};
  const long degrees = std::lround(DisplayRotation(stream));
  if (degrees == 0 || degrees == static_cast<long>(kFullTurn)) return {};
  return std::to_string(degrees);
}
