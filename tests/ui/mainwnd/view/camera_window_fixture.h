#pragma once
// The camera window on the main window over made-up cameras whose picture is red with a blue
// top-left quadrant, so that a turned or mirrored picture shows which way it went; and what the
// window shows, read back from the test X server.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sources/IRecSrcDShow.h"
#include "platform/win32/core/types.h"
#include "tests/support/ColourCameras.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "ui/camera/SDlgCamera.h"

// The colour of each quadrant of the window's picture, as "BRRR" (blue top-left, then top-right,
// bottom-left, bottom-right; R red, B blue, ? neither).
std::string QuadrantColours(const RECT& window);
// The same letters for colours given as 0xRRGGBB.
std::string ColourLetters(const std::vector<std::uint32_t>& colours);
// "left,top,right,bottom", for failure messages.
std::string RectText(const RECT& rc);

class CameraWindowOnMain : public MainViewOnEngine {
 protected:
  static constexpr int kWaitMs = 30000;
  // Started with the cameras listed; the main window on the right monitor, out of the picture's way.
  void StartWithCameras();
  // Started as above, then the camera mode current on Cam C and shown.
  void StartInTheCameraMode();
  // Chooses the overlay's camera in the main view, by its index in the camera combo.
  void ChooseCamera(int index);
  // Hovers the window until its tool bar shows, then clicks the tool bar's button of that name.
  void ClickTool(const wchar_t* name);

  static SOUI::SDlgCamera* Camera() { return GetCameraDlg(); }
  static SOUI::CRect Place() { return Camera()->GetWindowRect(); }
  static IRecSrcDShow* OverlayCamera();
  static std::string OverlayDevice();

  ColourCameras cameras_{ThreeCameras(), kCameraRed, kCameraBlue};
};
