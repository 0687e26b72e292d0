#pragma once
// Bitmaps from encoded bytes and raw pixels, and the round cut of an image. Any thread; each
// result is a new bitmap owned by the caller (dispose with GdipDisposeImage).
#include <cstddef>

#include "platform/imaging/gdiplus.h"

// Null when the bytes are no image.
GpBitmap* BitmapFromMemory(const void* bytes, std::size_t length);
// width x height x 4 bytes of premultiplied B, G, R, A become a PixelFormat32bppPARGB bitmap.
GpBitmap* BitmapFromPixels(int width, const void* bytes, int height);
// An ARGB bitmap of the image's size: the image inside its inscribed ellipse, transparent outside.
GpBitmap* CropImageToEllipse(GpImage* image);
