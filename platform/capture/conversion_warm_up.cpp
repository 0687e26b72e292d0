#include "platform/capture/conversion_warm_up.h"

ConversionWarmUp::ConversionWarmUp(const video_scale_info& conversion) {
  obs_add_raw_video_callback(&conversion, OnFrame, this);
}

ConversionWarmUp::~ConversionWarmUp() { obs_remove_raw_video_callback(OnFrame, this); }

void ConversionWarmUp::Wait(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  converted_.wait_for(lock, limit, [this] { return frames_ > 0; });
}

void ConversionWarmUp::OnFrame(void* data, video_data*) {
  auto* self = static_cast<ConversionWarmUp*>(data);
  std::lock_guard<std::mutex> lock(self->mutex_);
  ++self->frames_;
  self->converted_.notify_all();
}
