#include "platform/capture/obs_sound_start.h"

#include <obs-internal.h>

void ObsStartSoundAt(obs_output_t* output, uint64_t frameTimeNs) {
  pthread_mutex_lock(&output->pause.mutex);
  if (!output->pause.last_video_ts) output->pause.last_video_ts = frameTimeNs;
  pthread_mutex_unlock(&output->pause.mutex);
}
