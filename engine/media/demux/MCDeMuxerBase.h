#pragma once
// Reads an input file with libavformat: opens it, picks its best video, audio and subtitle
// streams, repairs the duration of formats FFmpeg measures badly, and hands out packets, the
// cover picture and seeks. Results are FFmpeg codes (0 success, negative failure); the last
// failure is kept in the error record.
// Threading: one thread at a time; Abort() may be called from any thread and makes blocking
// reads on this input give up.
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/media/util/MCErrorInfo.h"

struct AVDictionary;
struct AVFormatContext;
struct AVInputFormat;
struct AVPacket;

class MCDeMuxerBase {
 public:
  MCDeMuxerBase() = default;
  MCDeMuxerBase(const MCDeMuxerBase&) = delete;
  MCDeMuxerBase& operator=(const MCDeMuxerBase&) = delete;
  virtual ~MCDeMuxerBase();

  // `options` may be null; a given dictionary is consumed (freed) by the call.
  virtual int InitDeMuxer(const char* url, AVDictionary** options);
  virtual void Abort();
  // The next packet; a packet without a presentation time takes its decoding time. 0 with an
  // empty packet when nothing is open.
  virtual int GetStreamPacket(AVPacket* packet);
  // A new reference to the cover picture; 0 with an empty packet when there is none.
  virtual int GetAttachedPic(AVPacket* packet);
  // Packets of that stream are dropped from now on; out-of-range indices are ignored.
  virtual void DiscardStream(unsigned streamIndex);
  // To the key frame at or before `timestamp` (in the stream's time base).
  virtual int SeekStream(int streamIndex, std::int64_t timestamp);

  const MCErrorInfo& Error() const { return error_; }
  // Null until opened.
  AVFormatContext* FormatContext() const { return formatContext_; }
  // -1 when the file has no such stream.
  int VideoIndex() const { return videoIndex_; }
  int AudioIndex() const { return audioIndex_; }
  int SubtitleIndex() const { return subtitleIndex_; }
  const std::string& Url() const { return url_; }

 private:
  static int InterruptCallback(void* opaque);
  AVFormatContext* NewContext();
  // Opens the input and reads its stream information.
  int OpenInput(AVDictionary** options);
  int OpenAndReadInfo(AVDictionary** options, const AVInputFormat* forced);
  void ChooseStreams();
  void CloseContext();

  MCErrorInfo error_;
  AVFormatContext* formatContext_ = nullptr;
  int videoIndex_ = -1;
  int audioIndex_ = -1;
  int subtitleIndex_ = -1;
  std::string url_;
  std::atomic<int> stop_{0};
};
