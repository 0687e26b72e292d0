#pragma once
// The newest picture a capture thread grabbed, handed to the graphics thread without a copy: the
// capture thread grabs into two buffers in turn and publishes each finished one here, and the
// graphics thread uploads the published one into its texture under the same lock, so that the
// buffer being grabbed into is never the one being read.
//
// Threading: Publish and Withdraw on the capture thread, Upload on the graphics thread.
#include <obs.h>

#include <cstdint>
#include <mutex>

class LatestPicture {
 public:
  // `pixels` (opaque RGBA, see ToOpaqueRgba) stay valid and untouched until the next Publish or Withdraw.
  void Publish(const std::uint8_t* pixels, std::uint32_t stride, std::uint32_t width, std::uint32_t height);
  // The buffers are about to go, or the source stops showing: nothing is drawn until the next Publish.
  void Withdraw();
  // Uploads a picture published since the last call into `*texture` (GS_BGRA, as the canvas),
  // made anew when its size differs. False when there is no picture to draw.
  bool Upload(gs_texture_t** texture);

 private:
  std::mutex mutex_;
  const std::uint8_t* pixels_ = nullptr;  // guarded by mutex_, as the fields below
  std::uint32_t stride_ = 0;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
  bool fresh_ = false;
};
