#include "engine/core/libobs_shutdown.h"

#include <obs.h>

#include "platform/capture/sink_monitor_hold.h"
#include "platform/capture/sound_hold_back.h"

void ShutdownLibobs() {
  if (!obs_initialized()) return;
  EndSoundHoldBack();
  sink_monitor_hold::End();
  obs_shutdown();
}
