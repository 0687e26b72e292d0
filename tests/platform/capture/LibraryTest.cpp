#include <gtest/gtest.h>

#include "platform/capture/library.h"

namespace {

TEST(Library, LoadsInstalledLibrariesByFileNameOnly) {
  HMODULE c = LoadLibraryW(L"libc.so.6");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(FreeLibrary(c));
  for (const wchar_t* missing : {L"D3DCompiler_47.dll", L"库.so", L""}) EXPECT_EQ(LoadLibraryW(missing), nullptr);
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  EXPECT_FALSE(FreeLibrary(nullptr));
}

}  // namespace
