#include "platform/capture/latest_picture.h"

#include <cstring>

namespace {

// The texture is BGRA like libobs's canvas, so that it can be copied onto it; the X server leaves
// the fourth byte of each pixel undefined, so it is made opaque on the way in. One pass, as the
// plain copy libobs would make.
bool UploadOpaque(gs_texture_t* texture, const std::uint8_t* pixels, std::uint32_t stride, std::uint32_t width,
                  std::uint32_t height) {
  std::uint8_t* mapped = nullptr;
  std::uint32_t mappedStride = 0;
  if (!gs_texture_map(texture, &mapped, &mappedStride)) return false;
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* from = pixels + static_cast<size_t>(y) * stride;
    std::uint8_t* to = mapped + static_cast<size_t>(y) * mappedStride;
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, from + x * 4, 4);
      pixel |= 0xFF000000u;
      std::memcpy(to + x * 4, &pixel, 4);
    }
  }
  gs_texture_unmap(texture);
  return true;
}

}  // namespace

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
  if (!*texture) *texture = gs_texture_create(width_, height_, GS_BGRA, 1, nullptr, GS_DYNAMIC);
  return *texture && UploadOpaque(*texture, pixels_, stride_, width_, height_);
}
