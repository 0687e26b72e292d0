#pragma once
// Converts read-back canvas pictures (RGBA) to the I420 frames the recording writer takes, scaled
// to the recording's size on the way, in the canvas's colour space and range: what libobs's own
// conversion for an output would have made of the canvas. It runs on libobs's video thread, which
// hands out no frame meanwhile: the engine's canvas (BT.601, limited range) goes through libyuv's
// SIMD code, about 2 ms for 1080p, where FFmpeg's scaler took 30.
//
// Threading: one thread at a time (the output's video thread).
#include <cstdint>

#include "platform/capture/canvas_readback.h"

struct SwsContext;

class CanvasToI420 {
 public:
  CanvasToI420(int width, int height, bool bt709, bool fullRange);
  ~CanvasToI420();
  CanvasToI420(const CanvasToI420&) = delete;
  CanvasToI420& operator=(const CanvasToI420&) = delete;

  // False when the picture could not be converted (no memory for the conversion).
  bool Convert(const CanvasPicture& picture);
  const std::uint8_t* const* Planes() const { return planes_; }
  const int* Linesizes() const { return linesizes_; }

 private:
  bool ConvertStudioBt601(const CanvasPicture& picture);
  bool ConvertWithScaler(const CanvasPicture& picture);

  int width_;
  int height_;
  bool bt709_;
  bool fullRange_;
  SwsContext* scaler_ = nullptr;
  std::uint8_t* planes_[4] = {};
  int linesizes_[4] = {};
  // The picture at the canvas's size, when the recording is scaled.
  std::uint8_t* canvasPlanes_[4] = {};
  int canvasLinesizes_[4] = {};
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
};
