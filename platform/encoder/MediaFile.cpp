#include "platform/encoder/MediaFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace encoder {
namespace {

// The header waits for the first fragment, so that it can carry edit lists: without them players
// show the first picture after the encoder's reordering delay while the sound starts at once.
constexpr const char* kFragmentedMp4Flags = "frag_keyframe+empty_moov+delay_moov+default_base_moof";
constexpr int kFragmentMicroseconds = 1000000;
constexpr int kMatroskaClusterMs = 1000;

// What a container adds to the packets: a header of each packet (or of its share of the
// container's own packets), a part of every byte, and its index and closing boxes at the end.
// Measured on recordings of each container and rounded up well.
struct ContainerCost {
  const char* name;
  std::int64_t perPacket;
  std::int64_t perMille;
  std::int64_t atEnd;
};
constexpr ContainerCost kContainerCosts[] = {
    {"mp4", 32, 0, 8192},      {"mov", 32, 0, 8192},      {"ipod", 32, 0, 8192},     {"3gp", 32, 0, 8192},
    {"3g2", 32, 0, 8192},      {"psp", 32, 0, 8192},      {"matroska", 32, 0, 8192}, {"webm", 32, 0, 8192},
    {"flv", 32, 0, 2048},      {"avi", 64, 0, 8192},      {"asf", 128, 10, 16384},   {"mpegts", 256, 30, 4096},
    {"gif", 32, 0, 1024},      {"mp3", 16, 0, 4096},      {"wav", 0, 0, 1024},       {"ogg", 64, 10, 1024},
    {"flac", 16, 0, 4096},
};
// Containers not measured: their own packets and indexes judged from the costliest above.
constexpr ContainerCost kUnmeasuredContainer{"", 256, 40, 65536};

const ContainerCost& CostOf(const AVOutputFormat* format) {
  for (const ContainerCost& cost : kContainerCosts)
    if (format && std::string(format->name) == cost.name) return cost;
  return kUnmeasuredContainer;
}

bool IsMp4Family(const AVOutputFormat* f) {
  const std::string name = f->name;
  return name == "mp4" || name == "mov" || name == "ipod" || name == "3gp" || name == "3g2" || name == "psp";
}

}  // namespace

MediaFile::~MediaFile() { Release(); }

void MediaFile::Release() {
  if (!ctx_) return;
  if (ctx_->pb) {
    closedBytes_ = avio_tell(ctx_->pb);
    avio_closep(&ctx_->pb);
  }
  avformat_free_context(ctx_);
  ctx_ = nullptr;
}

bool MediaFile::Open(const std::string& path, const std::string& formatName, const AVCodecContext* video,
                     const AVCodecContext* audio, std::string* error) {
  path_ = path;
  const std::string probe = "file." + formatName;
  const AVOutputFormat* format = av_guess_format(nullptr, probe.c_str(), nullptr);
  if (!format || avformat_alloc_output_context2(&ctx_, format, nullptr, path.c_str()) < 0) {
    *error = "no muxer for the format " + formatName;
    return false;
  }
  auto addStream = [&](const AVCodecContext* codec) -> AVStream* {
    AVStream* s = avformat_new_stream(ctx_, nullptr);
    if (!s || avcodec_parameters_from_context(s->codecpar, codec) < 0) return nullptr;
    s->time_base = codec->time_base;
    if (codec->codec_type == AVMEDIA_TYPE_VIDEO) s->avg_frame_rate = codec->framerate;
    return s;
  };
  if (video && !(video_ = addStream(video))) {
    *error = "cannot add the video stream";
    return false;
  }
  if (audio && !(audio_ = addStream(audio))) {
    *error = "cannot add the audio stream";
    return false;
  }
  if (const int rc = avio_open(&ctx_->pb, path.c_str(), AVIO_FLAG_WRITE); rc < 0) {
    error_ = rc;
    *error = "cannot open " + path + ": " + AvErrorText(rc);
    return false;
  }
  ctx_->flush_packets = 1;
  AVDictionary* options = nullptr;
  if (IsMp4Family(format)) {
    av_dict_set(&options, "movflags", kFragmentedMp4Flags, 0);
    av_dict_set_int(&options, "frag_duration", kFragmentMicroseconds, 0);
  } else if (std::string(format->name) == "matroska" || std::string(format->name) == "webm") {
    av_dict_set_int(&options, "cluster_time_limit", kMatroskaClusterMs, 0);
  }
  const int rc = avformat_write_header(ctx_, &options);
  av_dict_free(&options);
  if (rc < 0) {
    error_ = rc;
    *error = "cannot start " + path + ": " + AvErrorText(rc);
    return false;
  }
  completeBytes_ = avio_tell(ctx_->pb);
  headerBytes_ = completeBytes_;
  return true;
}

bool MediaFile::Write(AVPacket* pkt, bool isVideo, AVRational timeBase) {
  AVStream* stream = isVideo ? video_ : audio_;
  if (!ctx_ || !stream) return true;
  pkt->stream_index = stream->index;
  av_packet_rescale_ts(pkt, timeBase, stream->time_base);
  packetBytes_ += pkt->size;
  ++packets_;
  int rc = av_interleaved_write_frame(ctx_, pkt);
  if (rc >= 0 && ctx_->pb->error < 0) rc = ctx_->pb->error;
  if (rc < 0) {
    error_ = rc;
    return false;
  }
  completeBytes_ = avio_tell(ctx_->pb);
  return true;
}

bool MediaFile::Close() {
  if (!ctx_) return error_ == 0;
  int rc = av_write_trailer(ctx_);
  if (rc >= 0 && ctx_->pb) {
    avio_flush(ctx_->pb);
    if (ctx_->pb->error < 0) rc = ctx_->pb->error;
  }
  if (rc < 0 && error_ == 0) error_ = rc;
  Release();
  if (error_ < 0) KeepWhatWasWritten();
  return rc >= 0;
}

void MediaFile::KeepWhatWasWritten() {
  // Not a packet reached the disk (a disk full from the start): the file holds nothing to play.
  if (completeBytes_ <= headerBytes_) {
    if (std::remove(path_.c_str()) == 0) closedBytes_ = 0;
    return;
  }
  if (::truncate(path_.c_str(), completeBytes_) == 0) closedBytes_ = completeBytes_;
}

std::int64_t MediaFile::Bytes() const {
  if (!ctx_ || !ctx_->pb) return closedBytes_;
  return std::max<std::int64_t>(avio_tell(ctx_->pb), headerBytes_ + packetBytes_);
}

std::int64_t MediaFile::ExpectedClosedBytes(std::int64_t morePackets, std::int64_t moreBytes) const {
  const ContainerCost& cost = CostOf(ctx_ ? ctx_->oformat : nullptr);
  const auto added = [&cost](std::int64_t packets, std::int64_t bytes) {
    return bytes + packets * cost.perPacket + bytes * cost.perMille / 1000;
  };
  // What is on disk already carries what the container really added so far; where it added more
  // than judged, that counts.
  const std::int64_t judged = headerBytes_ + added(packets_ + morePackets, packetBytes_ + moreBytes);
  return std::max(judged, Bytes() + added(morePackets, moreBytes)) + cost.atEnd;
}

}  // namespace encoder
