#pragma once
// The module's capturer: copies a window through X11WindowGrabber on a connection of its own.
#include "platform/vendor/winrt/winrt_capture.h"

IScreanshotCapture* NewX11ScreanshotCapture();
