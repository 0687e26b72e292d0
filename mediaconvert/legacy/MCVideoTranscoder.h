#pragma once
// The video half of the older conversion: decoded pictures go through a filter graph (crop,
// rotation, burned subtitles, logo, fitting into the encoder's size) when the job asks for any of
// it, or else straight through a scaler into the encoder's size and format, and are encoded and
// written. The encoder is drained once, after the last input (EncodeAndWrite with no frame).
//
// Results are 0 or FFmpeg codes. Threading: the conversion thread.
#include <cstdint>
#include <memory>

#include "mediaconvert/legacy/MCTranscodeBuffers.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVFrame;
struct AVPacket;
struct SwsContext;
class MCFFMpegFile;
class MCVideoFilterGraph;
struct MCConvertJob;

class MCVideoTranscoder {
 public:
  explicit MCVideoTranscoder(MCTranscodeBuffers& buffers);
  ~MCVideoTranscoder();
  MCVideoTranscoder(const MCVideoTranscoder&) = delete;
  MCVideoTranscoder& operator=(const MCVideoTranscoder&) = delete;

  // `input` holds the decoder, `output` the encoder; the graph of an earlier input goes.
  void SetFiles(MCFFMpegFile* input, MCFFMpegFile* output);

  // The job's picture chain on a new graph whose source takes the decoder's pictures stamped in
  // the encoder's time base; true when every stage and the configuration succeeded.
  bool InitFilterGraph(const MCConvertJob& job);
  // Whether the job asks for more than the scaler does.
  bool NeedsFilterGraph(const MCConvertJob& job) const;
  int CreateScaler(int sourceWidth, int sourceHeight, AVPixelFormat sourceFormat, int targetWidth, int targetHeight,
                   AVPixelFormat targetFormat);
  // The output picture: the encoder's size and format.
  int AllocOutputFrame();

  // Sends the packet (null to drain) and receives one picture into the buffers' decoded frame;
  // `gotFrame` tells whether one came, `eof` that the decoder is drained.
  int DecodePacket(AVPacket* packet, bool* eof, bool* gotFrame);
  // Receives a further picture of the packet last sent.
  int ReceiveFrame(bool* eof, bool* gotFrame);
  // Sends the picture (stamped in the encoder's time base, its closed captions dropped; null
  // drains) and writes every packet the encoder has ready to `output`, rescaled to its stream.
  // `eof`: the encoder is drained; `dataPresent`: a packet was written. A picture the encoder
  // refuses is reported and dropped.
  int EncodeAndWrite(MCFFMpegFile* output, AVFrame* frame, bool* eof, bool* dataPresent);

  // Pushes a decoded picture (stamped in the encoder's time base) through the graph or the
  // scaler; each picture that comes out is handed to `emit`.
  template <typename Emit>
  int ConvertPicture(AVFrame* picture, Emit&& emit);

  // Fits w × h into the maximum box, keeping its aspect.
  static void FitSize(int maxWidth, int maxHeight, int* width, int* height);

  MCVideoFilterGraph* FilterGraph() const { return graph_.get(); }

 private:
  int Scale(const AVFrame* picture);
  // Pushes the picture (when not null) into the graph and takes the next filtered one into
  // `filtered_`: 0 with one, 1 when none is ready.
  int NextFiltered(AVFrame* picture);
  int ReceiveEncoded(MCFFMpegFile* output, bool* eof, bool* dataPresent);

  MCTranscodeBuffers& buffers_;
  MCFFMpegFile* input_ = nullptr;
  MCFFMpegFile* output_ = nullptr;
  SwsContext* scaler_ = nullptr;
  // The source side the scaler was made for.
  int scaledWidth_ = 0;
  int scaledHeight_ = 0;
  int scaledFormat_ = -1;
  std::unique_ptr<MCVideoFilterGraph> graph_;
  AVFrame* filtered_ = nullptr;
};

template <typename Emit>
int MCVideoTranscoder::ConvertPicture(AVFrame* picture, Emit&& emit) {
  if (!graph_) {
    const int result = Scale(picture);
    return result < 0 ? result : emit(buffers_.outputFrame);
  }
  int result = NextFiltered(picture);
  while (result == 0) {
    result = emit(filtered_);
    if (result < 0) return result;
    result = NextFiltered(nullptr);
  }
  return result == 1 ? 0 : result;
}
