#include "platform/capture/canvas_to_i420.h"

#include <libyuv/convert.h>
#include <libyuv/scale.h>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kRgbaFullRange = 1;
constexpr int kUnity = 1 << 16;  // brightness 0, contrast and saturation 1 in swscale's fixed point
constexpr int kAlign = 32;

}  // namespace

CanvasToI420::CanvasToI420(int width, int height, bool bt709, bool fullRange)
    : width_(width), height_(height), bt709_(bt709), fullRange_(fullRange) {
  if (av_image_alloc(planes_, linesizes_, width_, height_, AV_PIX_FMT_YUV420P, kAlign) < 0) planes_[0] = nullptr;
}

CanvasToI420::~CanvasToI420() {
  sws_freeContext(scaler_);
  av_freep(&planes_[0]);
  av_freep(&canvasPlanes_[0]);
}

bool CanvasToI420::Convert(const CanvasPicture& picture) {
  if (!planes_[0] || picture.width <= 0 || picture.height <= 0) return false;
  return bt709_ || fullRange_ ? ConvertWithScaler(picture) : ConvertStudioBt601(picture);
}

// libyuv's "ABGR" is R, G, B, A in memory: the canvas's order.
bool CanvasToI420::ConvertStudioBt601(const CanvasPicture& picture) {
  const int stride = picture.width * 4;
  if (picture.width == width_ && picture.height == height_)
    return libyuv::ABGRToI420(picture.rgba, stride, planes_[0], linesizes_[0], planes_[1], linesizes_[1], planes_[2],
                              linesizes_[2], width_, height_) == 0;
  if (picture.width != canvasWidth_ || picture.height != canvasHeight_) {
    av_freep(&canvasPlanes_[0]);
    if (av_image_alloc(canvasPlanes_, canvasLinesizes_, picture.width, picture.height, AV_PIX_FMT_YUV420P, kAlign) <
        0) {
      canvasPlanes_[0] = nullptr;
      canvasWidth_ = canvasHeight_ = 0;
      return false;
    }
    canvasWidth_ = picture.width;
    canvasHeight_ = picture.height;
  }
  if (libyuv::ABGRToI420(picture.rgba, stride, canvasPlanes_[0], canvasLinesizes_[0], canvasPlanes_[1],
                         canvasLinesizes_[1], canvasPlanes_[2], canvasLinesizes_[2], picture.width,
                         picture.height) != 0)
    return false;
  return libyuv::I420Scale(canvasPlanes_[0], canvasLinesizes_[0], canvasPlanes_[1], canvasLinesizes_[1],
                           canvasPlanes_[2], canvasLinesizes_[2], picture.width, picture.height, planes_[0],
                           linesizes_[0], planes_[1], linesizes_[1], planes_[2], linesizes_[2], width_, height_,
                           libyuv::kFilterBilinear) == 0;
}

bool CanvasToI420::ConvertWithScaler(const CanvasPicture& picture) {
  SwsContext* previous = scaler_;
  scaler_ = sws_getCachedContext(scaler_, picture.width, picture.height, AV_PIX_FMT_RGBA, width_, height_,
                                 AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_) return false;
  if (scaler_ != previous) {
    const int* coefficients = sws_getCoefficients(bt709_ ? SWS_CS_ITU709 : SWS_CS_ITU601);
    sws_setColorspaceDetails(scaler_, coefficients, kRgbaFullRange, coefficients, fullRange_ ? 1 : 0, 0, kUnity,
                             kUnity);
  }
  const std::uint8_t* source[4] = {picture.rgba, nullptr, nullptr, nullptr};
  const int sourceLines[4] = {picture.width * 4, 0, 0, 0};
  sws_scale(scaler_, source, sourceLines, 0, picture.height, planes_, linesizes_);
  return true;
}
