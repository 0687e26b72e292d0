#include "engine/core/libobs_shutdown.h"

#include <obs.h>

void ShutdownLibobs() {
  if (obs_initialized()) obs_shutdown();
}
