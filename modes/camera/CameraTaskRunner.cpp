#include "modes/camera/CameraTaskRunner.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/sources/IRecSrc.h"
#include "foundation/globals/process_globals.h"
#include "modes/camera/CTaskActiveCamera.h"
#include "modes/camera/CTaskGenerateCameraDevs.h"
#include "modes/camera/CTaskReoverCamera.h"
#include "modes/camera/camera_source_registry.h"

namespace {

constexpr wchar_t kLoadTaskName[] = L"加载摄像头设备";
constexpr wchar_t kActivateTaskName[] = L"激活摄像头";
constexpr wchar_t kRecoverTaskName[] = L"恢复摄像头设置";

// Makes every camera task's name unique in the pool. A device load takes the value before
// counting on, the other kinds the value after. Changed only on the user-interface thread.
int g_taskNameCounter = 0;

std::wstring NameAfterCounting(const wchar_t* prefix) { return prefix + std::to_wstring(++g_taskNameCounter); }

}  // namespace

CameraTaskRunner::CameraTaskRunner() : owner(new CMgrMainThreadTask()) {}

CameraTaskRunner::~CameraTaskRunner() {
  pool.CancelAll();
  delete owner;
}

int CameraTaskRunner::LoadCameraDevices(MainThreadFunction callback) {
  const std::wstring name = kLoadTaskName + std::to_wstring(g_taskNameCounter++);
  pool.AddTask(name, std::make_shared<CTaskGenerateCameraDevs>(owner, std::move(callback)));
  return 0;
}

int CameraTaskRunner::ActivateCameraSource(IRecSrc* source, bool on) {
  if (!source) return 0;
  std::lock_guard lock(g_cameraMutex);
  CameraSourceRegistryLocked().emplace(source->GetName(), source);
  pool.AddTask(NameAfterCounting(kActivateTaskName), std::make_shared<CTaskActiveCamera>(source->GetName(), on));
  return 0;
}

int CameraTaskRunner::RecoverCameraSource(CameraRecoveryTarget* builder, ICameraMemo* memo,
                                          MainThreadFunction callback) {
  if (!builder) return 0;
  MainThreadFunction guarded;
  if (callback) {
    guarded = [alive = builder->GetAliveToken(), callback = std::move(callback)](unsigned w1, unsigned w2, long w3) {
      return alive.expired() ? 0 : callback(w1, w2, w3);
    };
  }
  pool.AddTask(NameAfterCounting(kRecoverTaskName),
               std::make_shared<CTaskReoverCamera>(builder, memo, owner, std::move(guarded)));
  return 0;
}

void CameraTaskRunner::Stop() {
  pool.JoinWorkers();
  delete owner;
  owner = nullptr;
}

void CameraTaskRunner::Restart() {
  if (!owner) owner = new CMgrMainThreadTask();
}

CameraTaskRunner& GetSharedMainThreadTask() {
  static CameraTaskRunner runner;
  return runner;
}

void StopCameraTasks() { GetSharedMainThreadTask().Stop(); }

void RestartCameraTasks() { GetSharedMainThreadTask().Restart(); }
