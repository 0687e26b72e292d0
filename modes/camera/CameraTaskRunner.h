#pragma once
// The process-wide runner of the camera tasks: one worker that runs them in turn, and the owner
// through which their completion callbacks reach the user-interface thread.
//
// Threading: the operations are called on the user-interface thread; the tasks run on the pool's
// single worker and the callbacks on the user-interface thread.
#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "foundation/tasks/CMgrTask.h"
#include "modes/camera/CameraRecoveryTarget.h"
#include "modes/camera/ICameraMemo.h"

class IRecSrc;

class CameraTaskRunner {
 public:
  CameraTaskRunner();
  // Drops the tasks not yet run and waits for the running one while the owner still lives (their
  // callbacks go through it), then deletes the owner.
  ~CameraTaskRunner();
  CameraTaskRunner(const CameraTaskRunner&) = delete;
  CameraTaskRunner& operator=(const CameraTaskRunner&) = delete;

  // Queues a device load ("加载摄像头设备<n>"); `callback` runs on the user-interface thread after
  // it. Returns 0.
  int LoadCameraDevices(MainThreadFunction callback);
  // Registers a non-null source under its name unless the name is taken and queues switching it
  // on (every other registered camera off) or off ("激活摄像头<n>"). Returns 0.
  int ActivateCameraSource(IRecSrc* source, bool on);
  // Queues giving `builder` its camera source back ("恢复摄像头设置<n>"), applying `memo` (may be
  // null); `callback` runs on the user-interface thread after it unless the builder has gone by
  // then. Nothing is queued for a null builder. Returns 0.
  int RecoverCameraSource(CameraRecoveryTarget* builder, ICameraMemo* memo, MainThreadFunction callback);
  // Waits for the tasks queued so far and deletes the owner; callbacks of tasks made afterwards
  // are dropped.
  void Stop();
  // After a Stop, makes a new owner, so that the callbacks of the tasks made from now on run.
  void Restart();

  CMgrMainThreadTask* owner;
  CMgrTask pool;
};

// The runner, made on first use.
CameraTaskRunner& GetSharedMainThreadTask();
// Stop on the shared runner, for the controller's shut-down.
void StopCameraTasks();
// Restart on the shared runner, for a controller made after another one ended.
void RestartCameraTasks();
