#include "modes/camera/camera_completion.h"

#include <utility>

void PostCameraCompletion(CMgrMainThreadTask* owner, MainThreadFunction& callback) {
  MainThreadFunction posted = std::move(callback);
  callback = nullptr;
  if (owner && posted) owner->PostTask(0, 0, 0, false, std::move(posted));
}
