// The output side: the output context, the choice of video encoder and the output file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/media/codecs/hardware_codecs.h"
#include "engine/media/util/mc_text.h"
#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/mediafile/MCFFMpegFile.h"
#include "mediaconvert/mediafile/file_message.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

struct VideoCandidate {
  const AVCodec* encoder;
  bool hardware;
};

// The muxer's default video encoder, with this program's choices for MPEG and RealMedia outputs.
AVCodecID SoftwareVideoCodec(const AVOutputFormat* format) {
  const char* name = format->name;
  if (!std::strcmp(name, "mpeg") || !std::strcmp(name, "mpg")) return AV_CODEC_ID_MPEG2VIDEO;
  if (!std::strcmp(name, "rm")) return AV_CODEC_ID_RV20;
  return format->video_codec;
}

std::vector<VideoCandidate> VideoCandidates(const AVOutputFormat* format, bool hardware) {
  std::vector<VideoCandidate> candidates;
  const AVCodecID codec = SoftwareVideoCodec(format);
  if (hardware) {
    for (const std::string& name : ListHardwareEncoders(codec)) {
      candidates.push_back({avcodec_find_encoder_by_name(name.c_str()), true});
    }
  }
  candidates.push_back({avcodec_find_encoder(codec), false});
  return candidates;
}

}  // namespace

bool MCFFMpegFile::OpenOutput(const char* path, MCFFMpegFile* input, MCConvertJob* job) {
  if (!path || !input || !job) return false;
  path_ = MCUtf8ToWide(path);
  if (CreateOutput(path, input, job) < 0 || !format_) return false;
  // Formats that write no file of their own would otherwise leave a stray empty one behind.
  if (format_->oformat->flags & AVFMT_NOFILE) return true;
  return avio_open(&format_->pb, path, AVIO_FLAG_WRITE) >= 0;
}

int MCFFMpegFile::CreateOutput(const char* path, MCFFMpegFile* input, MCConvertJob* job) {
  if (!input || !input->format_ || !path || !job || input == this) return -1;
  Reset();
  int result = avformat_alloc_output_context2(&format_, nullptr, nullptr, path);
  if (result < 0 || !format_) {
    MC_FILE_MESSAGE("can't open output\n %s %d");
    return result < 0 ? result : -1;
  }
  if (input->video_ && job->keepVideo && format_->oformat->video_codec != AV_CODEC_ID_NONE) {
    result = TryVideoEncoders(path, input, job);
    if (result < 0) return result;
  }
  if (input->audio_ && job->keepAudio) CreateAudioStream(input, job);
  if (input->subtitle_) return CreateSubtitleStream(input, job);
  return 0;
}

int MCFFMpegFile::TryVideoEncoders(const char* path, MCFFMpegFile* input, MCConvertJob* job) {
  const std::vector<VideoCandidate> candidates = VideoCandidates(format_->oformat, job->hardwareEncoding);
  int result = AVERROR_ENCODER_NOT_FOUND;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    job->hardwareEncoding = candidates[i].hardware;
    if (!candidates[i].encoder) {
      MC_FILE_MESSAGE("can't found VideoStream encode\n%s %d\n");
      continue;
    }
    result = CreateVideoStream(input, job, candidates[i].encoder);
    if (result == 0) return 0;
    // A failed encoder leaves a stream behind, so the next one starts on a fresh output.
    avcodec_free_context(&video_);
    videoIndex_ = -1;
    CloseFormat();
    if (i + 1 == candidates.size()) break;
    if (avformat_alloc_output_context2(&format_, nullptr, nullptr, path) < 0 || !format_) {
      MC_FILE_MESSAGE("can't open output\n %s %d");
      break;
    }
  }
  return result < 0 ? result : -1;
}
