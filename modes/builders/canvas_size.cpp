#include "modes/builders/canvas_size.h"

#include "engine/canvas/CObsVideoHelper.h"
#include "engine/singleton/CObsEngine.h"

namespace {

bool CanvasIs(int width, int height) {
  const CoreVideoParam* video = CObsEngine::GetInstance()->GetVideoParam();
  return video && video->width == width && video->height == height;
}

}  // namespace

int ApplyCanvasSize(int width, int height) {
  if (CObsVideoHelper::GetInstance()->SetCanvasSize(width, height)) return 1;
  return CanvasIs(width, height) ? 1 : 0;
}
