#pragma once
// The machine's camera devices as the last device load found them: display name to device id,
// and device id to that device's resolutions (display text to value). Each load replaces the
// device list as a whole and writes the resolutions of every device it found; resolutions of
// devices that disappeared stay.
//
// Threading: every function may be called from any thread. The device-loading task writes the
// tables while the user-interface thread reads them, so both sit behind one lock of their own and
// readers get copies.
#include <map>
#include <string>

using CameraDeviceList = std::map<std::string, std::string>;
using CameraResolutionList = std::map<std::string, std::string>;

void ReplaceCameraDevices(CameraDeviceList devices);
void SetCameraResolutions(const std::string& deviceId, CameraResolutionList resolutions);

// Copies the device list into `out`.
void GetCameraDeviceMap(CameraDeviceList& out);
// 0 with the device's resolutions copied into `out`; -1, leaving `out` untouched, for an id
// that no load has listed.
int GetCameraResolutions(const std::string& deviceId, CameraResolutionList& out);
// As GetCameraResolutions for the device of that display name; -1 for a name not in the list.
int GetCameraResolutionsByName(const std::string& name, CameraResolutionList& out);
