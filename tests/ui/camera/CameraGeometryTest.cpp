// The camera windows' shapes: the size a resolution text gives, and the recording window's
// height for a canvas, including a canvas that has no size yet.
#include <gtest/gtest.h>

#include "ui/camera/camera_window_geometry.h"

namespace {

TEST(CameraGeometry, AResolutionTextGivesTheVideoSizeAndATextWithoutXKeepsTheOldOne) {
  CameraVideoSize size{640, 480};
  EXPECT_TRUE(ParseCameraResolution(L"1280x720", &size));
  EXPECT_EQ(size.width, 1280);
  EXPECT_EQ(size.height, 720);
  EXPECT_FALSE(ParseCameraResolution(L"1280*720", &size));
  EXPECT_EQ(size.width, 1280);
  EXPECT_EQ(size.height, 720);
  EXPECT_EQ(CameraWindowHeight(1280, CameraVideoSize{640, 480}, 400), 960);
  EXPECT_EQ(CameraWindowHeight(1280, CameraVideoSize{0, 0}, 400), 400);
}

TEST(CameraGeometry, TheRecordingWindowTakesTheCanvasRatioPlusItsBarAndKeepsItsHeightWithoutACanvas) {
  struct Case {
    int width, canvasWidth, canvasHeight, scale, height;
  };
  const Case cases[] = {
      {602, 640, 480, 100, 451 + 88},  // the bar at 100 %
      {602, 640, 480, 150, 451 + 132},
      {602, 1920, 1080, 125, 338 + 110},
      {602, 0, 0, 100, 450},     // no canvas yet: the height stays
      {602, 0, 480, 100, 450},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DevicePreviewHeight(c.width, c.canvasWidth, c.canvasHeight, c.scale, 450), c.height)
        << c.canvasWidth << "x" << c.canvasHeight << " at " << c.scale;
}

}  // namespace
