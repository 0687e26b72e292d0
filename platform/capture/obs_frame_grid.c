#include "platform/capture/obs_frame_grid.h"

#include <obs-internal.h>

void ObsStartFrameGridAt(obs_output_t* output, uint64_t frameTimeNs) {
  pthread_mutex_lock(&output->pause.mutex);
  if (!output->pause.last_video_ts) output->pause.last_video_ts = frameTimeNs;
  pthread_mutex_unlock(&output->pause.mutex);
}
