#pragma once
// The picture that bitmap subtitles are drawn on before it is laid over the video: transparent
// BGRA of the canvas size, each rectangle's palette indices turned into colours.
// Threading: one conversion thread.
#include <cstdint>

struct AVFrame;
struct AVSubtitle;
struct AVSubtitleRect;

class MCSubtitleCanvas {
 public:
  MCSubtitleCanvas(int width, int height) : width_(width), height_(height) {}

  // A picture of width × height with square pixels of sample aspect num/den is shown as this
  // wide a canvas (its height stays).
  static int CanvasWidth(int width, int height, int aspectNum, int aspectDen);

  // Draws the subtitle's bitmaps into `frame`, stamped with the subtitle's start (µs) and lasting
  // its display time (`pkt_duration`, µs; 500 ms without an end). Rectangles that are not bitmaps or that overflow
  // the canvas are skipped with a warning.
  int Render(const AVSubtitle& subtitle, AVFrame* frame) const;
  // A transparent picture of the canvas size.
  int Blank(AVFrame* frame) const;
  // One rectangle into BGRA `buffer`; AVERROR(EINVAL) when it overflows.
  static int CopyRect(std::uint8_t* buffer, int lineSize, int canvasWidth, int canvasHeight, const AVSubtitleRect& rect);

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_;
  int height_;
};
