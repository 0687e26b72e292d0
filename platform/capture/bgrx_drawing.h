#pragma once
// Drawing into captured BGRX frames: the cursor's premultiplied ARGB image and the filled,
// translucent discs of the click animation. Everything is clipped to the frame.
//
// Threading: pure functions.
#include <cstdint>

struct BgrxFrame {
  std::uint8_t* pixels;
  std::uint32_t stride;
  int width;
  int height;
};

// `argb` holds width x height premultiplied pixels, one per element.
void BlendPremultipliedArgb(const BgrxFrame& frame, int x, int y, const std::uint32_t* argb, int width,
                            int height);

// `colorref` is 0x00BBGGRR; `alpha` 0..255.
void FillDisc(const BgrxFrame& frame, int cx, int cy, int radius, std::uint32_t colorref, int alpha);
