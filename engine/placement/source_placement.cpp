#include "engine/placement/source_placement.h"

#include <string>

#include "engine/sources/IRecSrc.h"
#include "engine/sources/RecSrcType.h"

namespace {

// Whether both are given and the task holds the source, whose name goes to `name`.
bool FindInTask(IRecTask* task, IRecSrc* source, std::string* name) {
  if (!task || !source) return false;
  *name = source->GetName();
  return task->GetSource(*name) != nullptr;
}

}  // namespace

RECT GetRotatedRect(float angle, RECT box) {
  const LONG l = box.left, t = box.top, r = box.right, b = box.bottom;
  if (angle > 0 && angle <= 90) return RECT{r, t, b + r - t, t + r - l};
  if (angle > 90 && angle <= 180) return RECT{r, b, 2 * r - l, 2 * b - t};
  if (angle > 180 && angle <= 270) return RECT{l, b, l + b - t, b + r - l};
  return box;
}

bool AlignSourceBottomRight(IRecTask* task, IRecSrc* source, int marginX, int marginY) {
  std::string name;
  if (!FindInTask(task, source, &name)) return false;
  const RECT box = task->GetSourceRect(name);
  const RECT own = GetRotatedRect(task->GetSourceRotation(name), box);
  const auto [canvasWidth, canvasHeight] = task->GetCanvasSize();
  task->SetPosition(name, canvasWidth + own.left - box.right - marginX, canvasHeight + own.top - box.bottom - marginY);
  return true;
}

bool AlignSourceBottomRight(IRecTask* task, int marginX, int marginY) {
  if (!task) return false;
  for (IRecSrc* source : task->GetSourcesByType(RecSrcDShow)) AlignSourceBottomRight(task, source, marginX, marginY);
  return true;
}

bool AlignSourceTopLeft(IRecTask* task, IRecSrc* source) {
  std::string name;
  if (!FindInTask(task, source, &name)) return false;
  const RECT box = task->GetSourceRect(name);
  const RECT own = GetRotatedRect(task->GetSourceRotation(name), box);
  task->SetPosition(name, own.left - box.left, own.top - box.top);
  return true;
}
