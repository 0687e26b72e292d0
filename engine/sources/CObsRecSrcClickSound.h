#pragma once
// The click-sound source over "win32_click_sound"; its only own state is its volume, which a
// clone does not take over.
//
// Threading: user-interface thread only.
#include "engine/sources/CObsRecSrcBase.h"
#include "engine/sources/IRecSrcClickSound.h"

class CObsRecSrcClickSound : public CObsRecSrcBase<IRecSrcClickSound> {
 public:
  CObsRecSrcClickSound();

  int GetType() override;
  IRecSrc* Clone() override;

  void SetVolume(float volume) override;
  float GetVolume() override;
};

IRecSrc* CreateClickSoundSource();
