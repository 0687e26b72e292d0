#include "engine/sources/CObsRecSrcColor.h"

#include "engine/sources/RecSrcType.h"
#include "platform/capture/capture_keys.h"

CObsRecSrcColor::CObsRecSrcColor() : CObsRecSrcBase(kColorSourceId) {}

IRecSrc* CreateColorSource() { return new CObsRecSrcColor(); }

int CObsRecSrcColor::GetType() { return RecSrcColor; }

IRecSrc* CObsRecSrcColor::Clone() {
  auto* clone = static_cast<CObsRecSrcColor*>(CreateColorSource());
  CopyAllSettings(holder_.get(), clone->holder_.get());
  return clone;
}

void CObsRecSrcColor::SetColor(int color) {
  if (holder_) holder_->SetUInt(kKeyColor, static_cast<unsigned int>(color));
}
void CObsRecSrcColor::SetWidth(double width) {
  if (holder_) holder_->SetDouble(kKeyWidth, width);
}
void CObsRecSrcColor::SetHeight(double height) {
  if (holder_) holder_->SetDouble(kKeyHeight, height);
}
int CObsRecSrcColor::GetColor() { return holder_ ? holder_->GetInt(kKeyColor) : 0; }
double CObsRecSrcColor::GetWidth() { return holder_ ? holder_->GetDouble(kKeyWidth) : 0; }
double CObsRecSrcColor::GetHeight() { return holder_ ? holder_->GetDouble(kKeyHeight) : 0; }
