#pragma once
// Where a device source also copies its frames: receivers registered here under a small integer
// handle, which is what the device source's "transport_image_data" setting carries (0 = none).
// A handle is never an address, so it survives any width of integer setting, and a receiver that
// goes away is unregistered first: the source never reaches it after that.
//
// Threading: any thread. Frames are delivered on the device source's thread while the registry
// lock is held, so Unregister returns only once no delivery to that receiver runs.
#include <functional>

#include "platform/capture/video_devices.h"

using CameraFrameSink = std::function<void(const VideoDeviceFrame& frame)>;

int RegisterCameraFrameSink(CameraFrameSink sink);
void UnregisterCameraFrameSink(int handle);
// Hands the frame to the receiver of `handle`, when there is one.
void DeliverCameraFrame(int handle, const VideoDeviceFrame& frame);
