#include "platform/capture/latest_picture.h"

#include "platform/capture/texture_upload.h"

void LatestPicture::Publish(const std::uint8_t* pixels, std::uint32_t stride, std::uint32_t width,
                            std::uint32_t height) {
  std::lock_guard<std::mutex> lock(mutex_);
  pixels_ = pixels;
  stride_ = stride;
  width_ = width;
  height_ = height;
  fresh_ = true;
}

void LatestPicture::Withdraw() {
  std::lock_guard<std::mutex> lock(mutex_);
  pixels_ = nullptr;
  fresh_ = false;
}

bool LatestPicture::Upload(gs_texture_t** texture) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!pixels_) return false;
  if (!fresh_) return *texture != nullptr;
  fresh_ = false;
  if (*texture && (gs_texture_get_width(*texture) != width_ || gs_texture_get_height(*texture) != height_)) {
    gs_texture_destroy(*texture);
    *texture = nullptr;
  }
  if (!*texture) *texture = gs_texture_create(width_, height_, GS_BGRA, 1, nullptr, 0);
  if (!*texture) return false;
  UploadRgba(*texture, pixels_, stride_, width_, height_);
  return true;
}
