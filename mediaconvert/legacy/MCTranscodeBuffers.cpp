#include "mediaconvert/legacy/MCTranscodeBuffers.h"

#include <cstdlib>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

MCTranscodeBuffers::MCTranscodeBuffers()
    : inputPacket(av_packet_alloc()), decodedFrame(av_frame_alloc()),
      outputPacket(av_packet_alloc()),
      replacementPacket(av_packet_alloc()) {}

MCTranscodeBuffers::~MCTranscodeBuffers() {
  FreeConvertedSamples();
  FreeOutputFrame();
  av_frame_free(&decodedFrame);
  av_packet_free(&inputPacket);
  av_packet_free(&outputPacket);
  av_packet_free(&replacementPacket);
}

void MCTranscodeBuffers::FreeConvertedSamples() {
  if (!convertedSamples) return;
  // One buffer holds every plane; the first pointer owns it.
  av_freep(&convertedSamples[0]);
  std::free(convertedSamples);
  convertedSamples = nullptr;
}

void MCTranscodeBuffers::FreeOutputFrame() {
  if (!outputFrame) return;
  av_freep(&outputFrame->data[0]);
  av_frame_free(&outputFrame);
}
