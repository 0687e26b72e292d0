// The subtitle stream of an output and the tags carried over from the input.
#include <cstdio>
#include <cstring>

#include "engine/media/util/mc_paths.h"
#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/mediafile/MCFFMpegFile.h"
#include "mediaconvert/mediafile/file_message.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace {

int EvenCanvasLength(int length) { return length - length % 2; }

// Text subtitle encoders need the style header the decoder made.
bool CopySubtitleHeader(const AVCodecContext* decoder, AVCodecContext* encoder) {
  if (!decoder->subtitle_header || decoder->subtitle_header_size <= 0) return true;
  encoder->subtitle_header = static_cast<std::uint8_t*>(av_mallocz(decoder->subtitle_header_size + 1));
  if (!encoder->subtitle_header) return false;
  std::memcpy(encoder->subtitle_header, decoder->subtitle_header, decoder->subtitle_header_size);
  encoder->subtitle_header_size = decoder->subtitle_header_size;
  return true;
}

}  // namespace

int MCFFMpegFile::CreateSubtitleStream(MCFFMpegFile* input, MCConvertJob* job) {
  if (!input || !input->subtitle_) return 1;
  const AVStream* inputStream = input->GetSubtitleStream();
  if (!format_ || !job || format_->oformat->subtitle_codec == AV_CODEC_ID_NONE || !inputStream) return 0;
  const AVCodec* encoder = avcodec_find_encoder(format_->oformat->subtitle_codec);
  if (!encoder) {
    MC_FILE_MESSAGE("can't found VideoStream encode\n%s %d\n");
    return -1;
  }
  AVStream* stream = avformat_new_stream(format_, encoder);
  if (!stream) {
    MC_FILE_MESSAGE("Stream create error\n%s %d\n");
    return -1;
  }
  subtitleIndex_ = stream->index;
  avcodec_free_context(&subtitle_);
  subtitle_ = avcodec_alloc_context3(encoder);
  if (!subtitle_ || !CopySubtitleHeader(input->subtitle_, subtitle_)) return AVERROR(ENOMEM);
  if (const AVStream* video = GetVideoStream()) {
    subtitle_->width = EvenCanvasLength(job->outputWidth < 1 ? video->codecpar->width : job->outputWidth);
    subtitle_->height = EvenCanvasLength(job->outputHeight < 1 ? video->codecpar->height : job->outputHeight);
  }
  subtitle_->time_base = inputStream->time_base;
  subtitle_->framerate = AVRational{inputStream->time_base.den, inputStream->time_base.num};
  if (format_->oformat->flags & AVFMT_GLOBALHEADER) subtitle_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  const int result = avcodec_open2(subtitle_, encoder, nullptr);
  if (result < 0) {
    MC_FILE_MESSAGE("can't open videocodectx\n%s %d\n");
    return result;
  }
  avcodec_parameters_from_context(stream->codecpar, subtitle_);
  return 0;
}

bool MCFFMpegFile::CopyMetadata(MCFFMpegFile* input, MCConvertJob job) {
  if (!input || !input->format_ || !format_) return false;
  job.tags.AddFromDict(input->format_->metadata, false);
  const AVStream* inputAudio = input->GetAudioStream();
  if (inputAudio && MCGetFileExtW(input->path_) == L"ogg") job.tags.AddFromDict(inputAudio->metadata, false);
  AVDictionary* tags = nullptr;
  job.tags.ToDict(&tags, IsNotWavOrAacFile(path_));
  bool copied = av_dict_copy(&format_->metadata, tags, 0) >= 0;
  av_dict_free(&tags);
  AVStream* outputAudio = GetAudioStream();
  if (inputAudio && outputAudio) {
    copied = av_dict_copy(&outputAudio->metadata, inputAudio->metadata, AV_DICT_DONT_OVERWRITE) >= 0 && copied;
  }
  return copied;
}
