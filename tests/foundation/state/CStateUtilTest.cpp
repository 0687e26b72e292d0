#include <gtest/gtest.h>

#include "foundation/state/CStateUtil.h"

// HasState asks for all of the given bits, not any of them.
TEST(StateWord, HasStateWantsEveryGivenBit) {
  CStateUtil state;
  EXPECT_FALSE(state.HasState(1));
  EXPECT_TRUE(state.HasState(0));
  state.AddState(1);
  state.AddState(4);
  EXPECT_TRUE(state.HasState(5));
  EXPECT_FALSE(state.HasState(7));
  state.RemoveState(1);
  EXPECT_TRUE(state.HasState(4));
  EXPECT_FALSE(state.HasState(1));
  CStateUtil copy = state;
  EXPECT_TRUE(copy.HasState(4));
  state.SetState(0);
  EXPECT_FALSE(state.HasState(4));
  EXPECT_TRUE(copy.HasState(4));
}
