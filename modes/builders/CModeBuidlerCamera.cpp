#include "modes/builders/CModeBuidlerCamera.h"

#include "modes/builders/mode_results.h"
#include "modes/camera/CameraTaskRunner.h"
#include "modes/camera/camera_recovered.h"
#include "modes/memo/MemoType.h"
#include "modes/memo/memo_factory.h"

int CModeBuidlerCamera::GetModeType() { return ModeCamera; }

void CModeBuidlerCamera::RecoverCamera(MemoPtr saved) {
  // The new memo is the task's only; GetCameraMemo still answers null for the completion.
  MemoPtr memo = saved ? std::move(saved) : MemoPtr(GetMemoFactory().CreateMemo(nullptr, nullptr, MemoDshow));
  GetSharedMainThreadTask().RecoverCameraSource(this, AsCameraMemo(memo),
                                                [this, memo](unsigned, unsigned, long) { return OnCameraRecovered(*this); });
}
