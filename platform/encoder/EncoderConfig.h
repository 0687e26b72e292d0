#pragma once
// What one recording is written as: the file or segments, the encoders and their rate control,
// the limits and the watermarks. Filled from the recording output's settings.
#include <cstdint>
#include <string>

namespace encoder {

struct EncoderConfig {
  // Output: a single file at `url`, or segments <segmentDir>/<segmentName>_<n>.<formatName>
  // when segmentDurationMs > 0 or segmentSizeBytes > 0.
  std::string url;
  std::string formatName;  // the extension; picks the muxer
  std::string segmentDir;
  std::string segmentName;
  std::int64_t segmentDurationMs = 0;
  std::int64_t segmentSizeBytes = 0;
  std::int64_t limitDurationMs = 0;  // 0: none; the recording ends by itself when reached
  std::int64_t limitSizeBytes = 0;

  bool needVideo = true;
  bool needAudio = true;

  // Video. The encoder by name, else by codec id, else the muxer's default.
  std::string videoEncoderName;
  int videoCodecId = 0;
  int width = 0;  // the frames handed in
  bool inputNv12 = false;   // the frames handed in are NV12, else I420
  bool inputBt601 = false;  // the frames handed in are BT.601 in limited range, and the file says so
  int height = 0;
  int outputWidth = 0;  // after scaling; 0 = the frame size
  int outputHeight = 0;
  int fpsNum = 30;
  int fpsDen = 1;
  int gopSize = 300;
  std::string rateControl = "vbr";  // "cqp", "cbr", "abr" or "vbr"
  int videoBitrateKbps = 0;
  int videoQuality = 0;
  int videoQmin = 0;
  int videoQmax = 0;
  int videoBFrames = -1;  // -1: the encoder's default

  // Audio. The encoder by codec id, else the muxer's default. -1: the encoder's default.
  int audioCodecId = 0;
  int audioChannels = -1;
  int audioSampleRate = -1;
  int audioBitrateKbps = 0;
  int audioCompressionLevel = 0;
  int audioGlobalQuality = 0;
  int inputSampleRate = 48000;  // the sound handed in: planar float
  int inputChannels = 2;

  bool videoWatermark = false;
  std::string videoWatermarkPath;
  bool audioWatermark = false;
  std::string audioWatermarkPath;

  bool Segmented() const { return segmentDurationMs > 0 || segmentSizeBytes > 0; }
};

}  // namespace encoder
