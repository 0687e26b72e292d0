#pragma once
// A window picture whose rows lie back to back, copied from a capturer's frame whose rows may be
// padded.
//
// Threading: one thread at a time.
#include <cstdint>
#include <vector>

#include "platform/vendor/winrt/winrt_capture.h"
#include "uikit/controls/wndthumb/IWindowFrame.h"

class PackedFrame : public SOUI::IWindowFrame {
 public:
  // False (and nothing kept) for a frame without pixels or with rows shorter than its width.
  bool CopyFrom(const IScreanshotFrame& frame);

  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  const void* GetPixels() const override { return pixels_.data(); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};
