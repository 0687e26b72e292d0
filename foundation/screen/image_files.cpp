#include "foundation/screen/image_files.h"

#include <cwchar>
#include <vector>

namespace {
constexpr wchar_t kJpegMime[] = L"image/jpeg";
constexpr wchar_t kMimeFormat[] = L"image/%ls";
constexpr const wchar_t* kJpegExtensions[] = {L".jpg", L".jpeg"};
}  // namespace

bool MimeFromPath(const std::wstring& path, wchar_t (&mime)[kMimeBufferLength]) {
  const size_t dot = path.find_last_of(L'.');
  if (dot == std::wstring::npos) return false;
  const std::wstring extension = path.substr(dot);
  for (const wchar_t* jpeg : kJpegExtensions) {
    if (extension == jpeg) {
      std::swprintf(mime, kMimeBufferLength, L"%ls", kJpegMime);
      return true;
    }
  }
  return std::swprintf(mime, kMimeBufferLength, kMimeFormat, extension.c_str() + 1) >= 0;
}

bool GetEncoderClsid(const std::wstring& mime, CLSID* clsid) {
  UINT count = 0, size = 0;
  if (!clsid || GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0) return false;
  std::vector<ImageCodecInfo> encoders(count);
  if (GdipGetImageEncoders(count, size, encoders.data()) != Gdiplus::Ok) return false;
  for (const auto& encoder : encoders) {
    if (mime == encoder.MimeType) {
      *clsid = encoder.Clsid;
      return true;
    }
  }
  return false;
}

bool SaveBitmapToFile(const std::wstring& path, GpBitmap* bitmap, long quality) {
  wchar_t mime[kMimeBufferLength] = {};
  CLSID encoder{};
  if (!bitmap || !MimeFromPath(path, mime) || !GetEncoderClsid(mime, &encoder)) return false;
  LONG value = static_cast<LONG>(quality);
  EncoderParameters params{1, {{EncoderQuality, 1, EncoderParameterValueTypeLong, &value}}};
  return GdipSaveImageToFile(bitmap, path.c_str(), &encoder, &params) == Gdiplus::Ok;
}

bool SaveHBitmapToFile(long quality, HBITMAP bitmap, const std::wstring& path) {
  GpBitmap* image = nullptr;
  if (GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) != Gdiplus::Ok) return false;
  const bool saved = SaveBitmapToFile(path, image, quality);
  GdipDisposeImage(image);
  return saved;
}
