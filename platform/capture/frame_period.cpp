#include "platform/capture/frame_period.h"

#include <obs.h>

namespace {
constexpr std::chrono::nanoseconds kFallbackPeriod{33333333};
}

std::chrono::nanoseconds CanvasFramePeriod() {
  obs_video_info ovi{};
  if (!obs_get_video_info(&ovi) || ovi.fps_num == 0 || ovi.fps_den == 0) return kFallbackPeriod;
  return std::chrono::nanoseconds(1000000000LL * ovi.fps_den / ovi.fps_num);
}
