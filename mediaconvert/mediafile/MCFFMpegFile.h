#pragma once
// One media file of the older conversion path: an input opened with its decoders, or an output
// created from an input and a job, with one codec context per audio, video and subtitle stream.
// Failures print a message with the reporting source place to standard output.
// Threading: one thread at a time.
#include <memory>
#include <string>

#include "engine/media/probe/MediaFileInfo.h"

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVPacket;
struct AVStream;
struct MCConvertJob;

class MCFFMpegFile {
 public:
  MCFFMpegFile() = default;
  ~MCFFMpegFile();
  MCFFMpegFile(const MCFFMpegFile&) = delete;
  MCFFMpegFile& operator=(const MCFFMpegFile&) = delete;

  // The opened input's description, or null when it cannot be opened.
  std::unique_ptr<MediaFileInfo> Open(const char* utf8Path, bool openAudio, bool openVideo);
  // 0 or an FFmpeg code.
  int OpenInput(const char* path, bool openAudio, bool openVideo);
  std::unique_ptr<MediaFileInfo> GetMediaInfo() const;

  bool OpenOutput(const char* path, MCFFMpegFile* input, MCConvertJob* job);
  // 0 or an FFmpeg code; the output file itself is not opened.
  int CreateOutput(const char* path, MCFFMpegFile* input, MCConvertJob* job);
  // 1 when the input has no video decoder, 0 on success, else a negative code.
  int CreateVideoStream(MCFFMpegFile* input, MCConvertJob* job, const AVCodec* encoder);
  void ReduceVideoRate(float qualityFactor, const MCConvertJob& job);
  int CreateAudioStream(MCFFMpegFile* input, MCConvertJob* job);
  // An audio stream for silence, where the input has no sound: the job's rate and channels, else
  // 44100 Hz stereo, at the encoder's own bit rate unless the job names one.
  int CreateSilentAudioStream(MCConvertJob* job);
  // Holds the encoder context's audio settings to what the encoder and container accept.
  static void AdjustAudioEncoder(const AVCodec* encoder, AVCodecContext* context, const AVFormatContext* output);
  int CreateSubtitleStream(MCFFMpegFile* input, MCConvertJob* job);
  bool CopyMetadata(MCFFMpegFile* input, MCConvertJob job);

  bool WriteHeader();
  bool WriteTrailer();
  bool WritePacket(AVPacket* packet);
  bool ReadPacket(AVPacket* packet);
  bool FlushVideoDecoder();
  void CloseInput();

  AVStream* GetAudioStream() const;
  AVStream* GetVideoStream() const;
  AVStream* GetSubtitleStream() const;
  bool HasSubtitleStream() const { return GetSubtitleStream() != nullptr; }
  // The video's rotation in whole degrees as text (from its display matrix); empty when none.
  std::string GetRotateTag() const;

  AVFormatContext* FormatContext() const { return format_; }
  AVCodecContext* AudioContext() const { return audio_; }
  AVCodecContext* VideoContext() const { return video_; }
  AVCodecContext* SubtitleContext() const { return subtitle_; }
  const std::wstring& Path() const { return path_; }

 private:
  AVStream* StreamAt(int index) const;
  void CloseFormat();
  // Back to an object with nothing open, so that opening or creating again leaks nothing.
  void Reset();
  int OpenDecoders(bool openAudio, bool openVideo);
  // The audio encoder and its stream, from the job and the decoder's rate and bit rate (when one is given).
  int CreateAudioEncoder(const AVCodecContext* decoder, MCConvertJob* job);
  int TryVideoEncoders(const char* path, MCFFMpegFile* input, MCConvertJob* job);

  std::wstring path_;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* audio_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* subtitle_ = nullptr;
  int subtitleIndex_ = -1;
  int videoIndex_ = -1;
  int audioIndex_ = -1;
};
