#include "engine/sources/CObsRecSrcClickSound.h"

#include "engine/sources/RecSrcType.h"
#include "platform/capture/capture_keys.h"

CObsRecSrcClickSound::CObsRecSrcClickSound() : CObsRecSrcBase(kClickSoundId) {}

IRecSrc* CreateClickSoundSource() { return new CObsRecSrcClickSound(); }

int CObsRecSrcClickSound::GetType() { return RecSrcClickSound; }

IRecSrc* CObsRecSrcClickSound::Clone() {
  auto* clone = static_cast<CObsRecSrcClickSound*>(CreateClickSoundSource());
  CopyAllSettings(holder_.get(), clone->holder_.get());
  return clone;
}

void CObsRecSrcClickSound::SetVolume(float volume) {
  ObsSourceRef source(holder_ ? holder_->GetSource() : nullptr);
  if (source) obs_source_set_volume(source.get(), volume);
}

float CObsRecSrcClickSound::GetVolume() {
  ObsSourceRef source(holder_ ? holder_->GetSource() : nullptr);
  return source ? obs_source_get_volume(source.get()) : 0.0f;
}
