#pragma once
// Turns the X server's BGRX pixels into opaque RGBA in place: the byte order a software renderer
// stores libobs's 8-bit textures in, so that an upload is a plain copy (from BGRA it goes through
// a per-pixel swizzle that cost five milliseconds a 1080p frame), and an alpha of 255 where the
// server leaves the fourth byte undefined.
//
// Threading: any; the caller owns the pixels.
#include <cstdint>

void ToOpaqueRgba(std::uint8_t* pixels, std::uint32_t stride, std::uint32_t width, std::uint32_t height);
