#include "platform/capture/obs_pause_start.h"

#include <obs-internal.h>

uint64_t ObsPauseStartNs(obs_output_t* output) {
  pthread_mutex_lock(&output->pause.mutex);
  const uint64_t start = output->pause.ts_start;
  pthread_mutex_unlock(&output->pause.mutex);
  return start;
}
