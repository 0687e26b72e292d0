#pragma once
// The completion callback of the camera overlay builder's camera recovery, on the user-interface
// thread: puts the recovered camera source into the builder's scene, placed by its saved device
// memo (or with its device cleared when it has none), and tells the main window to show the mode
// again.
#include "modes/camera/CameraRecoveryTarget.h"

// Returns 0. WM_REFRESH_MODE_VIEW goes to GetCameraMainWnd() whether or not there is a source.
int OnCameraRecovered(CameraRecoveryTarget& builder);
