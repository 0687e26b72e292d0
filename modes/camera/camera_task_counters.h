#pragma once
// How many camera tasks of each kind are alive (made and not yet destroyed).
//
// Threading: any thread; the counters are atomic.

enum CameraTaskKind : int {
  kCameraDeviceLoad = 1,
  kCameraRecovery = 2,
  kCameraActivation = 4,
};

// Called by each task's constructor and at the start of its destructor.
void CameraTaskBorn(CameraTaskKind kind);
void CameraTaskGone(CameraTaskKind kind);

int GetCameraTaskCount();
// The CameraTaskKind bits of the kinds that have a task alive.
int GetCameraTaskKinds();
