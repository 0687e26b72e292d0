#include "engine/core/engine_version.h"

#include <gtest/gtest.h>
#include <obs.h>

namespace {

constexpr std::uint32_t Version(std::uint32_t major, std::uint32_t minor, std::uint32_t patch) {
  return MAKE_SEMANTIC_VERSION(major, minor, patch);
}

}  // namespace

TEST(EngineVersion, OnlyADifferentPatchLevelIsTaken) {
  struct Case {
    std::uint32_t running;
    const char* refusal;  // nullptr: taken
  };
  const Case cases[] = {
      {Version(29, 0, 2), nullptr},
      {Version(29, 0, 3), nullptr},
      {Version(29, 1, 0), "录制引擎版本不符：系统中为 libobs 29.1.0，本程序需要 libobs 29.0.2"},
      {Version(30, 0, 2), "录制引擎版本不符：系统中为 libobs 30.0.2，本程序需要 libobs 29.0.2"},
      {Version(28, 1, 2), "录制引擎版本不符：系统中为 libobs 28.1.2，本程序需要 libobs 29.0.2"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> refusal = EngineVersionMismatch(c.running, Version(29, 0, 2));
    EXPECT_EQ(refusal.value_or("taken"), c.refusal ? c.refusal : "taken");
  }
}

TEST(EngineVersion, TheEngineOfThisBuildIsTaken) {
  EXPECT_EQ(EngineVersionMismatch(obs_get_version(), LIBOBS_API_VER), std::nullopt);
}
