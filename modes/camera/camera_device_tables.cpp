#include "modes/camera/camera_device_tables.h"

#include <mutex>
#include <utility>

namespace {

struct DeviceTables {
  std::mutex mutex;
  CameraDeviceList CameraDeviceMap;
  std::map<std::string, CameraResolutionList> CameraResolutionMap;
};

DeviceTables& Tables() {
  static DeviceTables tables;
  return tables;
}

int CopyResolutionsLocked(const DeviceTables& tables, const std::string& deviceId, CameraResolutionList& out) {
  const auto found = tables.CameraResolutionMap.find(deviceId);
  if (found == tables.CameraResolutionMap.end()) return -1;
  out = found->second;
  return 0;
}

}  // namespace

void ReplaceCameraDevices(CameraDeviceList devices) {
  DeviceTables& tables = Tables();
  std::lock_guard lock(tables.mutex);
  tables.CameraDeviceMap = std::move(devices);
}

void SetCameraResolutions(const std::string& deviceId, CameraResolutionList resolutions) {
  DeviceTables& tables = Tables();
  std::lock_guard lock(tables.mutex);
  tables.CameraResolutionMap[deviceId] = std::move(resolutions);
}

void GetCameraDeviceMap(CameraDeviceList& out) {
  DeviceTables& tables = Tables();
  std::lock_guard lock(tables.mutex);
  out = tables.CameraDeviceMap;
}

int GetCameraResolutions(const std::string& deviceId, CameraResolutionList& out) {
  DeviceTables& tables = Tables();
  std::lock_guard lock(tables.mutex);
  return CopyResolutionsLocked(tables, deviceId, out);
}

int GetCameraResolutionsByName(const std::string& name, CameraResolutionList& out) {
  DeviceTables& tables = Tables();
  std::lock_guard lock(tables.mutex);
  const auto device = tables.CameraDeviceMap.find(name);
  if (device == tables.CameraDeviceMap.end()) return -1;
  return CopyResolutionsLocked(tables, device->second, out);
}
