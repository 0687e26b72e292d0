#pragma once
// The camera window's shape: the size a resolution text gives, the height that keeps the camera's
// ratio at a width, and a rectangle dragged by an edge held to that ratio and a minimum width.
#include <string>

#include "platform/win32/core/types.h"

struct CameraVideoSize {
  int width = 0;
  int height = 0;
};

// "1280x720" gives 1280 × 720 (each part read as a number, as _wtoi does); a text without "x"
// gives nothing and the old size stays.
bool ParseCameraResolution(const std::wstring& text, CameraVideoSize* size);
// The height of a window `width` wide showing the video whole; `fallback` while the video has no
// size.
int CameraWindowHeight(int width, const CameraVideoSize& video, int fallback);
// The smallest width the window can be dragged to at a scale in percent (200 at 100 %).
int CameraMinimumWidth(int scale);
// The dragged rectangle held to the video's ratio and the minimum size; `edge` is the WMSZ_ edge
// being dragged. The opposite edges stay where they were.
RECT KeepCameraRatio(RECT dragged, WPARAM edge, const CameraVideoSize& video, int scale);
// The camera recording window's height: the canvas's ratio at that width plus its record bar
// (88 pixels at 100 %); a canvas without width keeps `fallback`.
int DevicePreviewHeight(int width, int canvasWidth, int canvasHeight, int scale, int fallback);
