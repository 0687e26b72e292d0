#include "app/paths/unique_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "tests/app/paths/wide_path.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace fs = std::filesystem;

TEST(UniqueNames, FreePathIsKeptAndReservedByAPlaceholder) {
  ScratchHome home;
  const std::wstring path = Wide(home.Root() / "a.mp4");
  EXPECT_EQ(MakeUniqueConvertName(path, true), path);
  ASSERT_TRUE(fs::exists(home.Root() / "a.mp4"));
  EXPECT_EQ(fs::file_size(home.Root() / "a.mp4"), 0u);
}

TEST(UniqueNames, ConvertNamesCountUpWithAndWithoutSuffix) {
  ScratchHome home;
  const std::wstring root = Wide(home.Root()) + L"/";
  std::ofstream(home.Root() / "a.mp4") << "x";
  EXPECT_EQ(MakeUniqueConvertName(root + L"a.mp4", true), root + L"a_convert.mp4");
  EXPECT_EQ(MakeUniqueConvertName(root + L"a.mp4", true), root + L"a_convert(0).mp4");
  EXPECT_EQ(MakeUniqueConvertName(root + L"a.mp4", true), root + L"a_convert(1).mp4");
  EXPECT_EQ(MakeUniqueConvertName(root + L"a.mp4", false), root + L"a(0).mp4");
  EXPECT_EQ(MakeUniqueConvertName(root + L"a.mp4", false), root + L"a(1).mp4");
}

TEST(UniqueNames, SdAudioNamesReserveNothing) {
  ScratchHome home;
  const std::wstring root = Wide(home.Root()) + L"/";
  std::ofstream(home.Root() / "b.wav") << "x";
  EXPECT_EQ(MakeUniqueSdAudioName(root + L"b.wav", true), root + L"b_sdAudio.wav");
  EXPECT_EQ(MakeUniqueSdAudioName(root + L"b.wav", true), root + L"b_sdAudio.wav");
  EXPECT_FALSE(fs::exists(home.Root() / "b_sdAudio.wav"));
  EXPECT_EQ(MakeUniqueSdAudioName(root + L"b.wav", false), root + L"b(0).wav");
}

TEST(UniqueNames, ConcurrentCallersGetDistinctNames) {
  ScratchHome home;
  const std::wstring path = Wide(home.Root() / "c.mp4");
  std::ofstream(home.Root() / "c.mp4") << "x";
  constexpr int kThreads = 8;
  constexpr int kEach = 5;
  std::vector<std::wstring> names(kThreads * kEach);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) names[t * kEach + i] = MakeUniqueConvertName(path, true);
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(std::set<std::wstring>(names.begin(), names.end()).size(), names.size());
}
