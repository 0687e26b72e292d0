#pragma once
// The container of the camera picture laid over the other modes: a device mode whose camera,
// once back, keeps its place in the scene's order and takes the saved placement, or without a
// saved device memo has its device cleared (the picture stays off until a device is chosen).
//
// Threading: user-interface thread only.
#include "modes/builders/CModeBuilderDshow.h"

class CModeBuidlerCamera : public CModeBuilderDshow {
 public:
  int GetModeType() override;

 protected:
  // Without a saved device memo the camera task gets a new empty one.
  void RecoverCamera(MemoPtr saved) override;
};
