#include "engine/singleton/CObsEngine.h"

#include "engine/core/libobs_shutdown.h"

namespace {
CObsEngine* g_engine = nullptr;
}

CObsEngine* CObsEngine::GetInstance() {
  if (!g_engine) g_engine = new CObsEngine();
  return g_engine;
}

void CObsEngine::DeleteInstance() {
  delete g_engine;
  g_engine = nullptr;
}

CObsEngine::~CObsEngine() { Uninit(); }

void CObsEngine::Init() {
  core = new CObsCore();
  static_cast<CoreVideoParam&>(*core) = g_defaultCoreVideoParam;
  core->Startup(true, true);
  sourceFactory = new CObsRecSrcFatory();
  outputFactory = new CObsRecOutFactory();
  initState = kBuilt;
}

void CObsEngine::Uninit() {
  if (initState == kBuilt && core) g_defaultCoreVideoParam = static_cast<const CoreVideoParam&>(*core);
  delete sourceFactory;
  delete outputFactory;
  delete core;  // shuts libobs down
  sourceFactory = nullptr;
  outputFactory = nullptr;
  core = nullptr;
  initState = kNotBuilt;
  ShutdownLibobs();
}

CoreVideoParam* CObsEngine::GetVideoParam() {
  return core ? static_cast<CoreVideoParam*>(core) : &g_defaultCoreVideoParam;
}

IRecSrc* CObsEngine::CreateSource(int type) { return sourceFactory ? sourceFactory->Create(type) : nullptr; }

void CObsEngine::DestroySource(IRecSrc** source) {
  if (sourceFactory) sourceFactory->Destroy(source);
}

IRecOutput* CObsEngine::CreateOutput() {
  return outputFactory && IsCoreStarted() ? outputFactory->Create(CObsRecOutFactory::kRecordingOutputType) : nullptr;
}

void CObsEngine::DestroyOutput(IRecOutput** output) {
  if (outputFactory) outputFactory->Destroy(output);
}
