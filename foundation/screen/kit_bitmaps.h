#pragma once
// Bitmaps between the imaging layer and the window kit. Kit bitmaps may be made on any thread;
// each call hands over one reference as described.
#include <cstddef>

#include "platform/imaging/gdiplus.h"
#include "platform/kit/render/IRenderFactory.h"

// A new ARGB bitmap of the kit bitmap's pixels; the reference passed in is released. Null for a
// null input or a failed lock.
GpBitmap* CreateGdipBitmapFromSoui(SOUI::IBitmap* bitmap);
// A new kit bitmap of the bitmap's pixels (premultiplied, as the kit keeps them); null for null.
SOUI::CAutoRefPtr<SOUI::IBitmap> CreateSouiBitmapFromGdip(GpBitmap* bitmap);
SOUI::CAutoRefPtr<SOUI::IBitmap> SouiBitmapFromMemory(const void* bytes, std::size_t length);
// width x height x 4 bytes of premultiplied B, G, R, A.
SOUI::CAutoRefPtr<SOUI::IBitmap> SouiBitmapFromPixels(const void* bytes, int width, int height);
