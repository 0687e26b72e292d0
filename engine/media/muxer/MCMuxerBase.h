#pragma once
// The conversion library's muxer, as far as the engine uses it: an output format chosen for a
// file name and the codecs that format writes by default. Nothing is written to disk.
// Threading: one thread at a time.
#include <string>

#include "engine/media/util/MCErrorInfo.h"

struct AVFormatContext;

class MCMuxerBase {
 public:
  MCMuxerBase() = default;
  MCMuxerBase(const MCMuxerBase&) = delete;
  MCMuxerBase& operator=(const MCMuxerBase&) = delete;
  virtual ~MCMuxerBase();

  // Allocates the output context for `fileName`, in `formatName` or guessed from the name when
  // null. 0 on success, else FFmpeg's code (-22 for a null file name), kept in the error record.
  virtual int InitOutputFmt(const char* fileName, const char* formatName);

  // The output format's default codec ids, with this program's choices for some containers.
  // All four are set to 0 first and stay so without an output format.
  void GetDefaultCodecIds(int& video, int& audio, int& textSubtitle, int& bitmapSubtitle) const;

  MCErrorInfo error;
  // Owned; closed and freed with the muxer.
  AVFormatContext* formatContext = nullptr;
  std::string fileName;

 private:
  void FreeContext();
};
