#include <gtest/gtest.h>

#include "engine/factories/CObsRecOutFactory.h"
#include "engine/factories/CObsRecSrcFatory.h"
#include "engine/sources/RecSrcType.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

namespace {

class SourceFactory : public EngineOnTestDisplay {};

TEST_F(SourceFactory, CreatesTheKindsItKnowsAndNullOtherwise) {
  CObsRecSrcFatory factory;
  for (int type : {-1, 9, 100}) EXPECT_EQ(factory.Create(type), nullptr) << type;
  IRecSrc* src = factory.Create(RecSrcMonitor);
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->GetType(), RecSrcMonitor);
  factory.Destroy(&src);
  EXPECT_EQ(src, nullptr);
  factory.Destroy(&src);
}

TEST_F(SourceFactory, FirstRegistrationOfATypeWins) {
  CObsRecSrcFatory factory;
  factory.Clear();  // from no creators at all, whatever kinds the factory brings
  int calls = 0;
  factory.Register(RecSrcColor, [&]() -> IRecSrc* {
    ++calls;
    return nullptr;
  });
  factory.Register(RecSrcColor, []() -> IRecSrc* { ADD_FAILURE() << "second creator ran"; return nullptr; });
  factory.Create(RecSrcColor);
  EXPECT_EQ(calls, 1);
  factory.Unregister(RecSrcColor);
  factory.Create(RecSrcColor);
  EXPECT_EQ(calls, 1);
  factory.Clear();
  EXPECT_EQ(factory.Create(RecSrcMonitor), nullptr);
}

TEST_F(SourceFactory, OutputFactoryHasOnlyTheRecordingOutputType) {
  CObsRecOutFactory factory;
  EXPECT_EQ(factory.Create(1), nullptr);
  IRecOutput* output = nullptr;
  factory.Destroy(&output);
  factory.Destroy(nullptr);
}

}  // namespace
