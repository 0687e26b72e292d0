#include "modes/builders/canvas_size.h"

#include "engine/canvas/CObsVideoHelper.h"
#include "engine/singleton/CObsEngine.h"

namespace {

bool CanvasIs(int width, int height) {
  const CoreVideoParam* video = CObsEngine::GetInstance()->GetVideoParam();
  return video && video->width == width && video->height == height;
}

}  // namespace

bool SetCanvasSizeOrKeep(int width, int height) {
  return CObsVideoHelper::GetInstance()->SetCanvasSize(width, height) || CanvasIs(width, height);
}
