#include "platform/capture/sound_thread_priority.h"

#include <obs.h>
#include <pthread.h>
#include <sched.h>

#include <cstring>

bool RaiseToSoundPriority() {
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_FIFO);
  const int refused = pthread_setschedparam(pthread_self(), SCHED_FIFO | SCHED_RESET_ON_FORK, &param);
  if (refused) blog(LOG_INFO, "sound capture: ordinary scheduling (real-time refused: %s)", std::strerror(refused));
  return refused == 0;
}
