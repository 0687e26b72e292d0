#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

#include <cstdlib>

#include "engine/singleton/CObsEngine.h"

void EngineOnTestDisplay::SetUp() { StartEngine(kCanvasWidth, kCanvasHeight); }

void EngineOnTestDisplay::StartEngine(int canvasWidth, int canvasHeight) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  g_defaultCoreVideoParam = CoreVideoParam{};
  g_defaultCoreVideoParam.width = canvasWidth;
  g_defaultCoreVideoParam.height = canvasHeight;
  CObsEngine* engine = CObsEngine::GetInstance();
  engine->Init();
  ASSERT_EQ(engine->core->errorText, "");
}

void EngineOnTestDisplay::TearDown() {
  CObsEngine* engine = CObsEngine::GetInstance();
  engine->Uninit();
  CObsEngine::DeleteInstance();
}
