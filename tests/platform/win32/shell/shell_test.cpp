#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/win32/shell/find_files.h"
#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/native_text.h"
#include "platform/win32/shell/path_functions.h"
#include "tests/platform/win32/shell/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class Folder : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
    for (const char* name : {"a.mp4", "b.mp4", "c.flv", "noext", "录像.mp4"}) std::ofstream(dir_ / name) << "x";
    fs::create_directories(dir_ / "sub");
  }

  std::set<std::wstring> List(const std::string& pattern) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(WideFromNative((dir_ / pattern).string()).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.insert(data.cFileName);
    while (FindNextFileW(search, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    FindClose(search);
    return names;
  }

  TempFolder folder_;
  fs::path dir_;
};

}  // namespace

TEST_F(Folder, FindFilesMatchesWildcardsLikeWindows) {
  EXPECT_EQ(List("*.mp4"), (std::set<std::wstring>{L"a.mp4", L"b.mp4", L"录像.mp4"}));
  EXPECT_EQ(List("?.flv"), (std::set<std::wstring>{L"c.flv"}));
  // "*.*" also lists names without a dot, and "." and "..".
  EXPECT_EQ(List("*.*").size(), 8u);
  EXPECT_EQ(List("noext"), (std::set<std::wstring>{L"noext"}));
  EXPECT_TRUE(List("*.mkv").empty());
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  WIN32_FIND_DATAW data{};
  HANDLE search = FindFirstFileW(WideFromNative((dir_ / "sub").string()).c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  FindClose(search);
  EXPECT_FALSE(FindClose(search));
}

TEST(PathFunctions, ShellPathRulesForSlashPaths) {
  struct Case {
    const wchar_t* path;
    const wchar_t* withoutLeaf;
    const wchar_t* leaf;
    const wchar_t* extension;
  } cases[] = {
      {L"/a/b.txt", L"/a", L"b.txt", L".txt"},
      {L"/a", L"/", L"a", L""},
      {L"/", L"/", L"/", L""},
      {L"x.tar.gz", L"", L"x.tar.gz", L".gz"},
      {L"/v.d/file", L"/v.d", L"file", L""},
      {L"/a/b/", L"/a/b", L"b/", L""},
  };
  for (const auto& c : cases) {
    std::wstring cut = c.path, leaf = c.path, ext = c.path;
    PathRemoveFileSpecW(cut.data());
    PathStripPathW(leaf.data());
    EXPECT_STREQ(cut.c_str(), c.withoutLeaf) << c.path;
    EXPECT_STREQ(leaf.c_str(), c.leaf) << c.path;
    EXPECT_STREQ(PathFindExtensionW(ext.data()), c.extension) << c.path;
  }
}

TEST(FullPath, ResolvesDotsByTextAgainstTheWorkingDirectory) {
  wchar_t buffer[MAX_PATH];
  ASSERT_GT(GetFullPathNameW(L"/a/./b/../c", MAX_PATH, buffer, nullptr), 0u);
  EXPECT_STREQ(buffer, L"/a/c");
  const std::wstring cwd = fs::current_path().wstring();
  ASSERT_GT(GetFullPathNameW(L"x/y", MAX_PATH, buffer, nullptr), 0u);
  EXPECT_EQ(std::wstring(buffer), cwd + L"/x/y");
  wchar_t tiny[3];
  EXPECT_EQ(GetFullPathNameW(L"/abc/def", 3, tiny, nullptr), 9u);  // the size needed
}

TEST(NativeText, RoundTripsTextAndBytesThatAreNoUtf8) {
  const std::wstring text = L"录像 – a\U0001F600";
  EXPECT_EQ(WideFromNative(NativeFromWide(text)), text);
  // A stray byte, a cut sequence, an overlong form, an encoded surrogate, a code point past
  // U+10FFFF, and the encoded stand-in of a byte (which must not turn into that byte).
  for (const std::string bytes :
       {"a\xFF" "b", "\xE5\xBD", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xED\xB3\xA9"}) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(NativeFromWide(WideFromNative(bytes)), bytes);
    EXPECT_EQ(WideFromNative(bytes).find(L'\xFFFD'), std::wstring::npos);
  }
  // Other lone surrogates are no bytes.
  EXPECT_EQ(NativeFromWide(std::wstring{wchar_t(0xD800), wchar_t(0xDC00)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}
