#include "uikit/controls/urlimage/CASyncBitmap.h"

#include <fstream>
#include <vector>

#include "foundation/screen/bitmap_convert.h"
#include "foundation/screen/kit_bitmaps.h"
#include "foundation/text/text_convert.h"

namespace SOUI {
namespace {

constexpr std::size_t kReadBlock = 64 * 1024;

// The whole file when it is no larger than the limit; read in blocks, as its size may not be
// known before the end.
bool ReadPictureFile(const std::wstring& path, std::vector<char>& bytes) {
  std::ifstream in(WideToUtf8Str(path), std::ios::binary);
  if (!in) return false;
  char block[kReadBlock];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    bytes.insert(bytes.end(), block, block + in.gcount());
    if (bytes.size() > CASyncBitmap::kMaxPictureBytes) return false;
  }
  return in.eof();
}

}  // namespace

void CASyncBitmap::SetValid(bool valid) {
  std::lock_guard guard(lock_);
  valid_ = valid;
  if (!valid) picture_ = nullptr;
}

CAutoRefPtr<IBitmap> CASyncBitmap::GetBitmap() const {
  std::lock_guard guard(lock_);
  if (!valid_ || !picture_) return {};
  return AdoptRef(new IBitmap(picture_->Image()));
}

void CASyncBitmap::SetKeepWhole(bool keepWhole) {
  std::lock_guard guard(lock_);
  keepWhole_ = keepWhole;
}

bool CASyncBitmap::LoadFromFile(const std::wstring& path) {
  if (!valid_) return HasPicture();
  DropPicture();
  std::vector<char> bytes;
  if (!ReadPictureFile(path, bytes)) return false;
  CAutoRefPtr<IBitmap> picture = Decode(bytes.data(), bytes.size());
  if (!picture) return false;
  Store(std::move(picture));
  return true;
}

bool CASyncBitmap::LoadFromMemory(const void* bytes, std::size_t size) {
  if (!valid_) return HasPicture();
  DropPicture();
  if (!bytes || size == 0) return false;
  if (CAutoRefPtr<IBitmap> picture = Decode(bytes, size)) Store(std::move(picture));
  return true;
}

void CASyncBitmap::SetState(int bits) {
  std::lock_guard guard(lock_);
  CStateUtil::SetState(bits);
}

void CASyncBitmap::AddState(int bits) {
  std::lock_guard guard(lock_);
  CStateUtil::AddState(bits);
}

void CASyncBitmap::RemoveState(int bits) {
  std::lock_guard guard(lock_);
  CStateUtil::RemoveState(bits);
}

bool CASyncBitmap::HasState(int bits) const {
  std::lock_guard guard(lock_);
  return CStateUtil::HasState(bits);
}

bool CASyncBitmap::HasPicture() const {
  std::lock_guard guard(lock_);
  return picture_ != nullptr;
}

void CASyncBitmap::DropPicture() {
  std::lock_guard guard(lock_);
  picture_ = nullptr;
}

CAutoRefPtr<IBitmap> CASyncBitmap::Decode(const void* bytes, std::size_t size) const {
  GpBitmap* decoded = BitmapFromMemory(bytes, size);
  if (!decoded) return {};
  bool keepWhole;
  {
    std::lock_guard guard(lock_);
    keepWhole = keepWhole_;
  }
  if (!keepWhole) {
    GpBitmap* round = CropImageToEllipse(decoded);
    GdipDisposeImage(decoded);
    if (!round) return {};
    decoded = round;
  }
  CAutoRefPtr<IBitmap> picture = CreateSouiBitmapFromGdip(decoded);
  GdipDisposeImage(decoded);
  return picture;
}

void CASyncBitmap::Store(CAutoRefPtr<IBitmap> picture) {
  std::lock_guard guard(lock_);
  if (valid_) picture_ = std::move(picture);
  else picture = nullptr;  // released here, under the lock, like every reference to it
}

}  // namespace SOUI
