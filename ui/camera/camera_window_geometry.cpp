#include "ui/camera/camera_window_geometry.h"

#include <algorithm>
#include <cwchar>

#include "platform/win32/core/caption_messages.h"

bool ParseCameraResolution(const std::wstring& text, CameraVideoSize* size) {
  const size_t x = text.find(L'x');
  if (x == std::wstring::npos) return false;
  size->width = static_cast<int>(std::wcstol(text.substr(0, x).c_str(), nullptr, 10));
  size->height = static_cast<int>(std::wcstol(text.substr(x + 1).c_str(), nullptr, 10));
  return true;
}

int CameraWindowHeight(int width, const CameraVideoSize& video, int fallback) {
  if (video.width == 0 || video.height == 0) return fallback;
  return static_cast<int>(static_cast<double>(video.height) * width / video.width);
}

int CameraMinimumWidth(int scale) { return static_cast<int>(scale * 200 / 100.0 + 0.5); }

RECT KeepCameraRatio(RECT rc, WPARAM edge, const CameraVideoSize& video, int scale) {
  if (video.width == 0 || video.height == 0) return rc;
  const int minWidth = CameraMinimumWidth(scale);
  const int minHeight = minWidth * video.height / video.width;
  switch (edge) {
    case WMSZ_LEFT:
    case WMSZ_RIGHT: {
      const int w = std::max<int>(rc.right - rc.left, minWidth);
      const int h = w * video.height / video.width;
      if (edge == WMSZ_LEFT) {
        rc.top = rc.bottom - h;
        rc.left = rc.right - w;
      } else {
        rc.bottom = rc.top + h;
        rc.right = rc.left + w;
      }
      break;
    }
    case WMSZ_TOPRIGHT:
    case WMSZ_BOTTOM:
    case WMSZ_BOTTOMRIGHT: {
      const int h = std::max<int>(rc.bottom - rc.top, minHeight);
      rc.right = rc.left + h * video.width / video.height;
      if (edge == WMSZ_TOPRIGHT) rc.top = rc.bottom - h;
      else rc.bottom = rc.top + h;
      break;
    }
    case WMSZ_TOP:
    case WMSZ_TOPLEFT:
    case WMSZ_BOTTOMLEFT: {
      const int h = std::max<int>(rc.bottom - rc.top, minHeight);
      rc.left = rc.right - h * video.width / video.height;
      if (edge == WMSZ_BOTTOMLEFT) rc.bottom = rc.top + h;
      else rc.top = rc.bottom - h;
      break;
    }
    default: break;
  }
  return rc;
}

int DevicePreviewHeight(int width, int canvasWidth, int canvasHeight, int scale, int fallback) {
  if (canvasWidth <= 0) return fallback;
  return width * canvasHeight / canvasWidth + static_cast<int>(scale * 88 / 100.0 + 0.5);
}
