#pragma once
// The packets, frames and sample planes one older conversion reuses for every packet: the input
// packet, the decoded frame, the output picture (its buffer from av_image_alloc), the converted
// sample planes (one per output channel, room for kMaxConvertedSamples each), the output packet
// and the packet read from the replacement audio. Each is made by the step that first needs it and freed with the object.
// Threading: the conversion thread.
#include <cstdint>

struct AVFrame;
struct AVPacket;

inline constexpr int kMaxConvertedSamples = 1'048'576;

struct MCTranscodeBuffers {
  MCTranscodeBuffers();
  ~MCTranscodeBuffers();
  MCTranscodeBuffers(const MCTranscodeBuffers&) = delete;
  MCTranscodeBuffers& operator=(const MCTranscodeBuffers&) = delete;

  // Whether the packets and the decoded frame exist.
  bool Ready() const { return inputPacket && outputPacket && replacementPacket && decodedFrame; }
  void FreeConvertedSamples();
  void FreeOutputFrame();

  AVPacket* inputPacket = nullptr;
  AVFrame* decodedFrame = nullptr;
  AVFrame* outputFrame = nullptr;
  std::uint8_t** convertedSamples = nullptr;
  AVPacket* outputPacket = nullptr;
  AVPacket* replacementPacket = nullptr;
};
