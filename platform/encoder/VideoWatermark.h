#pragma once
// A picture drawn over every frame of a recording, in the bottom-right corner with a small margin.
//
// Threading: Load, then Draw from one thread.
#include <QImage>

#include <string>

struct AVFrame;

namespace encoder {

class VideoWatermark {
 public:
  bool Load(const std::string& path);
  bool Loaded() const { return !image_.isNull(); }
  // Draws onto a frame of 8-bit RGBA pixels.
  void Draw(AVFrame* rgbaFrame) const;

  static constexpr int kMargin = 16;

 private:
  QImage image_;
};

}  // namespace encoder
