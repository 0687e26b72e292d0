#pragma once
// A YUYV 4:2:2 camera frame (limited-range BT.601, as cameras deliver it) as an opaque 32-bit
// image, converted once when it arrives so that every later paint only draws it.
#include <QImage>

#include "platform/capture/video_devices.h"

QImage YuyvToImage(const VideoDeviceFrame& frame);
