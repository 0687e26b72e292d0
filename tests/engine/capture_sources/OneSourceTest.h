#pragma once
// The engine on the test display with one source of a kind made by the test, destroyed after it.
#include "engine/singleton/CObsEngine.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

class OneSourceTest : public EngineOnTestDisplay {
 protected:
  void TearDown() override {
    if (src_) CObsEngine::GetInstance()->DestroySource(&src_);
    EngineOnTestDisplay::TearDown();
  }
  template <class T>
  T* Make(int type) {
    src_ = CObsEngine::GetInstance()->CreateSource(type);
    return dynamic_cast<T*>(src_);
  }
  IRecSrc* src_ = nullptr;
};
