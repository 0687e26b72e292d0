#include "engine/core/libobs_shutdown.h"

#include <obs.h>

#include "platform/capture/sound_hold_back.h"

void ShutdownLibobs() {
  if (!obs_initialized()) return;
  EndSoundHoldBack();
  obs_shutdown();
}
