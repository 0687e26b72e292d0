#pragma once
// The process-wide engine: owns the core, the source factory and the output factory, and is
// reached through GetInstance. Built once at application start, released after the message loop.
//
// Threading: user-interface thread only; no lock.
#include "engine/core/CObsCore.h"
#include "engine/factories/CObsRecOutFactory.h"
#include "engine/factories/CObsRecSrcFatory.h"

class CObsEngine {
 public:
  static constexpr int kNotBuilt = -1;
  static constexpr int kBuilt = 0;

  // The engine, allocated (empty, not built) on the first call.
  static CObsEngine* GetInstance();
  // Deletes the engine object (after Uninit) and clears the global pointer.
  static void DeleteInstance();

  ~CObsEngine();
  CObsEngine(const CObsEngine&) = delete;
  CObsEngine& operator=(const CObsEngine&) = delete;

  // Builds the core from the process-wide defaults and starts it (a failure stays in the core's
  // error text), then the factories.
  void Init();
  // Tears down what Init built; a built engine first writes the core's video parameters back
  // into the process-wide defaults.
  void Uninit();

  // The live parameters of the core, or the process-wide defaults when no core exists.
  CoreVideoParam* GetVideoParam();
  IRecSrc* CreateSource(int type);
  void DestroySource(IRecSrc** source);
  // Null unless the core started: libobs cannot make an output without its video.
  IRecOutput* CreateOutput();
  // Whether the core started (its error text then stays empty).
  bool IsCoreStarted() const { return core && core->errorText.empty(); }
  void DestroyOutput(IRecOutput** output);

  CObsCore* core = nullptr;
  CObsRecOutFactory* outputFactory = nullptr;
  CObsRecSrcFatory* sourceFactory = nullptr;
  int initState = kNotBuilt;

 private:
  CObsEngine() = default;
};
