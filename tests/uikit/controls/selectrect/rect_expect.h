#pragma once
// Compares rectangles by their printed sides, so a failure shows both in full.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/core/types.h"

namespace selrect_test {

inline std::string Show(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

}  // namespace selrect_test

#define EXPECT_RECT(got, want) EXPECT_EQ(selrect_test::Show(got), selrect_test::Show(want))
