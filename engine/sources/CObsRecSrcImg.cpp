#include "engine/sources/CObsRecSrcImg.h"

#include <graphics/image-file.h>

#include "engine/sources/RecSrcType.h"
#include "platform/capture/capture_keys.h"

CObsRecSrcImg::CObsRecSrcImg() : CObsRecSrcBase(kImageSourceId) {}

IRecSrc* CreateImageSource() { return new CObsRecSrcImg(); }

int CObsRecSrcImg::GetType() { return RecSrcImg; }

std::pair<int, int> CObsRecSrcImg::GetSize() {
  if (width_ != 0 && height_ != 0) return {width_, height_};
  return CObsRecSrcBase::GetSize();
}

IRecSrc* CObsRecSrcImg::Clone() {
  auto* clone = static_cast<CObsRecSrcImg*>(CreateImageSource());
  CopyAllSettings(holder_.get(), clone->holder_.get());
  clone->width_ = width_;
  clone->height_ = height_;
  return clone;
}

void CObsRecSrcImg::SetFile(std::string path) {
  if (holder_) holder_->SetString(kKeyFile, path);
  // The picture's size as the loader reads it; a file it cannot read gives 0 x 0.
  gs_image_file_t image{};
  gs_image_file_init(&image, path.c_str());
  width_ = image.loaded ? static_cast<int>(image.cx) : 0;
  height_ = image.loaded ? static_cast<int>(image.cy) : 0;
  gs_image_file_free(&image);
}

void CObsRecSrcImg::SetUnload(bool unload) {
  if (holder_) holder_->SetBool(kKeyUnload, unload);
}
std::string CObsRecSrcImg::GetFile() { return holder_ ? holder_->GetString(kKeyFile) : ""; }
bool CObsRecSrcImg::GetUnload() { return holder_ && holder_->GetBool(kKeyUnload); }
