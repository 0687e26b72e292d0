#pragma once
// A bitmap subtitle file opened for burning in: its demuxer, the decoder of its subtitle stream
// and the canvas each decoded subtitle is drawn on. Stamps are moved by the file's start time, so
// a file whose timeline starts late still lines up with the video.
// Threading: one conversion thread.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/media/demux/MCDeMuxerBase.h"
#include "mediaconvert/codec/MCDeCoderBase.h"
#include "mediaconvert/video/MCSubtitleCanvas.h"

struct AVFrame;
struct AVStream;

class MCSubtitleInput {
 public:
  explicit MCSubtitleInput(std::string path) : path_(std::move(path)) {}

  // The demuxer's code, or AVERROR_STREAM_NOT_FOUND for a file without subtitles.
  int Open();
  // True unless the subtitle stream is a text format (libass draws those); true when FFmpeg does
  // not describe the codec.
  bool IsNotText() const;
  // AVERROR_FILTER_NOT_FOUND unless the stream holds bitmaps; the canvas exists after success.
  int OpenDecoder(int canvasWidth, int canvasHeight);
  // Draws the next subtitle into `canvasFrame` (stamp and display time in µs); AVERROR_EOF once
  // the file has none left, or when no decoder is open.
  int DecodeNext(AVFrame* canvasFrame);

  // Null until the decoder is open.
  const MCSubtitleCanvas* Canvas() const { return canvas_.get(); }
  std::int64_t StartOffset() const { return startOffset_; }

 private:
  const AVStream* Stream() const;
  // One decoded subtitle, reading packets as the decoder asks for them.
  int Receive(AVSubtitle* subtitle);

  MCDeMuxerBase demuxer_;
  MCDeCoderBase decoder_;
  std::unique_ptr<MCSubtitleCanvas> canvas_;
  int streamIndex_ = -1;
  std::string path_;
  std::int64_t startOffset_ = 0;
  bool ended_ = false;
};
