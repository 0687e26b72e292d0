#pragma once
// Cameras for tests on machines that have none: the devices as given, each of whose streams
// delivers frames of one colour, about fifty a second, in the picture size it was opened with; or
// of one colour with the top-left quadrant in another, which shows how a picture was turned or
// mirrored.
// Installed in place of the system's devices while it lives.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/capture/video_devices.h"

// A colour in limited-range BT.601 YUV, as cameras deliver it.
struct CameraColour {
  std::uint8_t y, u, v;
};
// Pure red: RGB about (255, 0, 0).
inline constexpr CameraColour kCameraRed{81, 90, 240};
// Pure blue: RGB about (0, 0, 255).
inline constexpr CameraColour kCameraBlue{41, 240, 110};

class ColourCameras {
 public:
  ColourCameras(std::vector<VideoDeviceInfo> devices, CameraColour colour);
  ColourCameras(std::vector<VideoDeviceInfo> devices, CameraColour colour, CameraColour topLeftQuadrant);
  ~ColourCameras();
  ColourCameras(const ColourCameras&) = delete;
  ColourCameras& operator=(const ColourCameras&) = delete;

  // Streams opened so far.
  int Opens() const;
  // From now on device lists asked for on any other thread wait until ReleaseLists (or, so that a
  // failing test cannot hang, half a minute), as a slow device listing would; this thread's own
  // lists still come at once.
  void HoldListsOffThisThread();
  void ReleaseLists();
  // Listings waiting for ReleaseLists now.
  int ListsWaiting() const;

 private:
  class Backend;
  std::shared_ptr<Backend> backend_;
};

// Three made-up cameras, by display name: "Cam A" (/dev/video3: 1920x1080, 640x480), "Cam B"
// (/dev/video7: 320x240) and "Cam C" (/dev/video9: 1280x720, 640x480).
std::vector<VideoDeviceInfo> ThreeCameras();
