#pragma once
// Saving bitmaps as image files with the encoder that the file's extension names. Any thread.
#include <string>

#include "platform/imaging/gdiplus.h"

inline constexpr std::size_t kMimeBufferLength = 50;

// False for a null bitmap, a path without '.', no encoder for the extension, or a failed write.
bool SaveBitmapToFile(const std::wstring& path, GpBitmap* bitmap, long quality);
bool SaveHBitmapToFile(long quality, HBITMAP bitmap, const std::wstring& path);
// Exactly ".jpg" and ".jpeg" give "image/jpeg"; any other extension "image/<extension>" as written.
bool MimeFromPath(const std::wstring& path, wchar_t (&mime)[kMimeBufferLength]);
// The encoder whose MIME type equals the text exactly.
bool GetEncoderClsid(const std::wstring& mime, CLSID* clsid);
