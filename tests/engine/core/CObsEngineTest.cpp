#include <gtest/gtest.h>
#include <obs.h>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

namespace {

class CObsEngineTest : public EngineOnTestDisplay {};

TEST_F(CObsEngineTest, BuildsCoreAndFactories) {
  CObsEngine* engine = CObsEngine::GetInstance();
  EXPECT_EQ(engine->initState, CObsEngine::kBuilt);
  ASSERT_NE(engine->core, nullptr);
  EXPECT_NE(engine->sourceFactory, nullptr);
  EXPECT_NE(engine->outputFactory, nullptr);
  EXPECT_TRUE(engine->core->IsVideoReady());
  EXPECT_TRUE(engine->core->IsAudioReady());
  EXPECT_EQ(engine->GetVideoParam(), static_cast<CoreVideoParam*>(engine->core));
  EXPECT_EQ(engine->GetVideoParam()->width, kCanvasWidth);
}

TEST_F(CObsEngineTest, CreatesSourcesByTypeOnly) {
  CObsEngine* engine = CObsEngine::GetInstance();
  for (int type : {-1, 9}) EXPECT_EQ(engine->CreateSource(type), nullptr) << type;
  IRecSrc* src = engine->CreateSource(RecSrcMonitor);
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->GetType(), RecSrcMonitor);
  EXPECT_NE(dynamic_cast<IRecSrcMonitor*>(src), nullptr);
  engine->DestroySource(&src);
  EXPECT_EQ(src, nullptr);
  engine->DestroySource(&src);  // a second time does nothing
  engine->DestroySource(nullptr);
}

TEST_F(CObsEngineTest, UninitWritesTheLiveParametersBack) {
  CObsEngine* engine = CObsEngine::GetInstance();
  engine->core->width = 1920;
  engine->core->height = 1080;
  engine->core->fpsNum = 60;
  ASSERT_TRUE(engine->core->ResetVideo()) << engine->core->errorText;
  engine->Uninit();
  EXPECT_EQ(engine->core, nullptr);
  EXPECT_EQ(g_defaultCoreVideoParam.fpsNum, 60);
  EXPECT_EQ(g_defaultCoreVideoParam.fpsDen, 1);
  EXPECT_EQ(g_defaultCoreVideoParam.width, 1920);
  EXPECT_EQ(g_defaultCoreVideoParam.height, 1080);
  EXPECT_EQ(g_defaultCoreVideoParam.adapter, 0);
  EXPECT_EQ(g_defaultCoreVideoParam.sampleRate, 44100);
  EXPECT_FALSE(obs_initialized());
  EXPECT_EQ(bnum_allocs(), 0);
  EXPECT_EQ(engine->GetVideoParam(), &g_defaultCoreVideoParam);
}

TEST(CObsEngineUnbuilt, VideoParamBeforeTheCoreIsTheDefaultAndFeedsTheNextCore) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  CObsEngine* engine = CObsEngine::GetInstance();
  EXPECT_EQ(engine->initState, CObsEngine::kNotBuilt);
  CoreVideoParam* param = engine->GetVideoParam();
  EXPECT_EQ(param, &g_defaultCoreVideoParam);
  param->width = 400;
  param->height = 200;
  engine->Init();
  obs_video_info ovi{};
  ASSERT_TRUE(obs_get_video_info(&ovi));
  EXPECT_EQ(ovi.base_width, 400u);
  EXPECT_EQ(ovi.base_height, 200u);
  CObsEngine::DeleteInstance();  // tears down what was built
  EXPECT_FALSE(obs_initialized());
}

}  // namespace
