#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/win32/modules/library.h"

namespace {

namespace fs = std::filesystem;

TEST(Library, LoadsInstalledLibrariesByFileNameOnly) {
  HMODULE c = LoadLibraryW(L"libc.so.6");
  ASSERT_NE(c, nullptr);
  EXPECT_NE(GetProcAddress(c, "strlen"), nullptr);
  EXPECT_TRUE(FreeLibrary(c));
  for (const wchar_t* missing : {L"D3DCompiler_47.dll", L"库.so", L""}) EXPECT_EQ(LoadLibraryW(missing), nullptr);
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  EXPECT_FALSE(FreeLibrary(nullptr));
  EXPECT_EQ(GetProcAddress(nullptr, "strlen"), nullptr);
}

TEST(Library, AModuleOfTheProgramComesFromTheProgramFolderAndNowhereElse) {
  HMODULE module = LoadLibraryW(L"probe_module.DLL");
  ASSERT_NE(module, nullptr);
  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, "ProbeAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));

  // The same module planted in the working directory under another name is not found there, nor
  // through a folder in the name.
  const fs::path dir = fs::temp_directory_path() / ("modules-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::copy_file(PROBE_MODULE, dir / "planted.so", fs::copy_options::overwrite_existing);
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  EXPECT_EQ(LoadLibraryW(L"planted.dll"), nullptr);
  EXPECT_EQ(LoadLibraryW((dir / "planted.dll").wstring().c_str()), nullptr);
  EXPECT_EQ(LoadLibraryW(L"../probe_module.dll"), nullptr);
  fs::current_path(before);
  fs::remove_all(dir);
}

}  // namespace
