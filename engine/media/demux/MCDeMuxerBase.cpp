#include "engine/media/demux/MCDeMuxerBase.h"

#include <climits>
#include <cstring>
#include <utility>

#include "engine/media/fixers/IFmtBugfixer.h"
#include "engine/media/formats/container_formats.h"
#include "engine/media/util/mc_paths.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

constexpr char kInitDeMuxerName[] = "MCDeMuxerBase::InitDeMuxer";
constexpr char kGetStreamPacketName[] = "MCDeMuxerBase::GetStreamPacket";
constexpr char kGetAttachedPicName[] = "MCDeMuxerBase::GetAttachedPic";
constexpr char kSeekStreamName[] = "MCDeMuxerBase::SeekStream";

constexpr char kScanAllPmtsOption[] = "scan_all_pmts";
constexpr char kTransportStreamFormat[] = "mpegts";
// MXF files with more streams than this carry their program audio after FFmpeg's best pick.
constexpr char kMxfFormat[] = "mxf";
constexpr unsigned kMxfPlainStreamCount = 3;

int BestStream(AVFormatContext* context, AVMediaType type, int wanted, int related) {
  const int index = av_find_best_stream(context, type, wanted, related, nullptr, 0);
  return index < 0 ? -1 : index;
}

bool HasCover(const AVStream* stream) { return (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0; }

}  // namespace

MCDeMuxerBase::~MCDeMuxerBase() {
  CloseContext();
  error_.ClearTexts();
}

int MCDeMuxerBase::InterruptCallback(void* opaque) {
  return static_cast<MCDeMuxerBase*>(opaque)->stop_.load();
}

AVFormatContext* MCDeMuxerBase::NewContext() {
  AVFormatContext* context = avformat_alloc_context();
  if (context) context->interrupt_callback = AVIOInterruptCB{&MCDeMuxerBase::InterruptCallback, this};
  return context;
}

void MCDeMuxerBase::CloseContext() {
  if (!formatContext_) return;
  if (formatContext_->iformat) {
    avformat_close_input(&formatContext_);
  } else {
    avformat_free_context(formatContext_);
  }
  formatContext_ = nullptr;
}

int MCDeMuxerBase::OpenAndReadInfo(AVDictionary** options, const AVInputFormat* forced) {
  formatContext_ = NewContext();
  if (!formatContext_) return AVERROR(ENOMEM);
  int code = avformat_open_input(&formatContext_, url_.c_str(), forced, options);
  if (code >= 0) code = avformat_find_stream_info(formatContext_, nullptr);
  return code;
}

// Transport streams are read as such first, since probing can mistake them for other formats. The
// transport-stream reader accepts any file at opening, so a file so named that yields no stream
// is opened again by probing, as is one that fails.
int MCDeMuxerBase::OpenInput(AVDictionary** options) {
  if (NormalizeFormatName(MCGetFileExtA(url_).c_str()) != kTransportStreamFormat) {
    return OpenAndReadInfo(options, nullptr);
  }
  AVDictionary* retryOptions = nullptr;
  av_dict_copy(&retryOptions, *options, 0);
  int code = OpenAndReadInfo(options, av_find_input_format(kTransportStreamFormat));
  if (code < 0 || formatContext_->nb_streams == 0) {
    CloseContext();
    av_dict_free(options);
    std::swap(*options, retryOptions);
    code = OpenAndReadInfo(options, nullptr);
  }
  av_dict_free(&retryOptions);
  return code;
}

void MCDeMuxerBase::ChooseStreams() {
  videoIndex_ = BestStream(formatContext_, AVMEDIA_TYPE_VIDEO, videoIndex_, -1);
  audioIndex_ = BestStream(formatContext_, AVMEDIA_TYPE_AUDIO, audioIndex_, videoIndex_);
  const unsigned streamCount = formatContext_->nb_streams;
  if (std::strcmp(formatContext_->iformat->name, kMxfFormat) == 0 && streamCount > kMxfPlainStreamCount &&
      static_cast<unsigned>(audioIndex_ + 1) < streamCount) {
    ++audioIndex_;
  }
  subtitleIndex_ = BestStream(formatContext_, AVMEDIA_TYPE_SUBTITLE, subtitleIndex_,
                              audioIndex_ >= 0 ? audioIndex_ : videoIndex_);
}

int MCDeMuxerBase::InitDeMuxer(const char* url, AVDictionary** options) {
  int code = AVERROR(EINVAL);
  if (url) {
    AVDictionary* localOptions = nullptr;
    AVDictionary** opts = options ? options : &localOptions;
    url_ = url;
    CloseContext();
    if (!av_dict_get(*opts, kScanAllPmtsOption, nullptr, AV_DICT_MATCH_CASE)) {
      av_dict_set(opts, kScanAllPmtsOption, "1", AV_DICT_DONT_OVERWRITE);
    }
    code = OpenInput(opts);
    av_dict_free(opts);
    if (code >= 0) {
      if (formatContext_->pb) formatContext_->pb->eof_reached = 0;
      ChooseStreams();
      if (auto fixer = CreateFmtBugfixer(formatContext_->iformat->name)) fixer->FixFile(formatContext_);
      return 0;
    }
  }
  CloseContext();
  error_.SetError(code, kInitDeMuxerName);
  return code;
}

void MCDeMuxerBase::Abort() { stop_ = 1; }

int MCDeMuxerBase::GetStreamPacket(AVPacket* packet) {
  if (!packet) return AVERROR(EINVAL);
  av_packet_unref(packet);
  if (!formatContext_) return 0;
  const int code = av_read_frame(formatContext_, packet);
  if (code == 0) {
    if (packet->pts == AV_NOPTS_VALUE) packet->pts = packet->dts;
  } else if (code == AVERROR_EOF || code == AVERROR(EAGAIN)) {
    error_.code = code;
  } else {
    error_.SetError(code, kGetStreamPacketName);
  }
  return code;
}

int MCDeMuxerBase::GetAttachedPic(AVPacket* packet) {
  if (!packet) return AVERROR(EINVAL);
  av_packet_unref(packet);
  if (!formatContext_ || formatContext_->nb_streams == 0) return 0;
  const AVStream* cover = nullptr;
  if (videoIndex_ >= 1 && HasCover(formatContext_->streams[videoIndex_])) {
    cover = formatContext_->streams[videoIndex_];
  } else {
    for (unsigned i = 0; i < formatContext_->nb_streams && !cover; ++i) {
      if (HasCover(formatContext_->streams[i])) cover = formatContext_->streams[i];
    }
  }
  if (!cover) return 0;
  const int code = av_packet_ref(packet, &cover->attached_pic);
  if (code < 0) error_.SetError(code, kGetAttachedPicName);
  return code;
}

void MCDeMuxerBase::DiscardStream(unsigned streamIndex) {
  if (!formatContext_ || streamIndex >= formatContext_->nb_streams) return;
  formatContext_->streams[streamIndex]->discard = AVDISCARD_ALL;
}

int MCDeMuxerBase::SeekStream(int streamIndex, std::int64_t timestamp) {
  int code = AVERROR(EINVAL);
  if (formatContext_) {
    code = avformat_seek_file(formatContext_, streamIndex, INT64_MIN, timestamp, INT64_MAX, AVSEEK_FLAG_BACKWARD);
    if (code >= 0) return code;
  }
  error_.SetError(code, kSeekStreamName);
  return code;
}
