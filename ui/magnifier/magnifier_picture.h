#pragma once
// Where the magnifier takes its pixels from: a picture of a screen rectangle, asked for on the
// magnifier's worker thread. By default the screen itself; an opener that shows a still picture
// of the screen hands one that reads that picture instead.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/kit/render/IRenderFactory.h"
#include "platform/win32/core/types.h"

// A kit bitmap of the rectangle (screen coordinates), or null.
using MagnifierPictureSource = std::function<SOUI::CAutoRefPtr<SOUI::IBitmap>(const RECT&)>;

// The screen, through the process-wide whole-screen grabber.
SOUI::CAutoRefPtr<SOUI::IBitmap> GrabScreenPicture(const RECT& rect);

// What a capture leaves for the control to paint, and how captures queue. The picture, the
// destination and the source are read and changed under the mutex.
struct MagnifierFrame {
  std::mutex mutex;
  RECT dest{0, 0, 0, 0};
  SOUI::CAutoRefPtr<SOUI::IBitmap> picture;
  // Pictures stored so far.
  unsigned stored = 0;
  // A capture is queued and has not read the pointer yet: further requests would show no more.
  std::atomic<bool> captureWaiting{false};
  MagnifierPictureSource source = GrabScreenPicture;
};
