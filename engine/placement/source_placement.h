#pragma once
// Places overlays (the camera picture and the like) flush with the canvas's top-left corner or a
// margin away from its bottom-right corner, also when they are rotated.
//
// Threading: user-interface thread only (as the task).
#include "engine/task/IRecTask.h"
#include "platform/win32/core/types.h"

class IRecSrc;

// The source's own rectangle {x, y, x + w, y + h} before rotation, from its bounding box `box`
// after rotating by `angle` degrees about its position (x, y).
RECT GetRotatedRect(float angle, RECT box);
// Moves the source so that its bounding box ends `marginX` pixels before the canvas's right edge
// and `marginY` above its bottom edge; false when the source is not in the task.
bool AlignSourceBottomRight(IRecTask* task, IRecSrc* source, int marginX, int marginY);
// The same for every video-capture device source of the task; false when the task is null.
bool AlignSourceBottomRight(IRecTask* task, int marginX, int marginY);
// Moves the source so that its bounding box starts at (0, 0); false when it is not in the task.
bool AlignSourceTopLeft(IRecTask* task, IRecSrc* source);
