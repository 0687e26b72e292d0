#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/paths/dir_create.h"
#include "foundation/paths/path_folders.h"
#include "foundation/paths/path_text.h"
#include "tests/platform/win32/shell/temp_folder.h"

namespace fs = std::filesystem;

namespace {


}  // namespace

TEST(PathsCreateDirTree, CreatesAbsoluteChainAndSucceedsAgain) {
  TempFolder temp;
  const std::wstring chain = temp.wide() + L"/a/b/c/";
  EXPECT_EQ(CreateDirTree(chain.c_str()), 0);
  EXPECT_TRUE(fs::is_directory(temp.path() / "a/b/c"));
  EXPECT_EQ(CreateDirTree(chain.c_str()), 0);
  EXPECT_EQ(CreateDirTree(nullptr), kDirTreeNullPath);
  EXPECT_EQ(CreateDirTreeA((temp.path() / "n/m").c_str()), 0);
  EXPECT_TRUE(fs::is_directory(temp.path() / "n/m"));
}

TEST(PathsCreateDirTree, FailsUnderAFileAndKeepsWhatWasMade) {
  TempFolder temp;
  const fs::path file = temp.path() / "x/file";
  fs::create_directories(file.parent_path());
  { std::FILE* f = std::fopen(file.c_str(), "w"); std::fclose(f); }
  EXPECT_EQ(CreateDirTree((file.wstring() + L"/sub").c_str()), -1);
  EXPECT_TRUE(fs::is_directory(temp.path() / "x"));
}

TEST(PathsEnsureDir, CreatesFolderAndParentOfAFile) {
  TempFolder temp;
  EXPECT_EQ(EnsureDir(temp.wide() + L"/e/f"), 0);
  EXPECT_TRUE(fs::is_directory(temp.path() / "e/f"));
  EXPECT_EQ(EnsureParentDir(temp.wide() + L"/p/q/file.mp4"), 0);
  EXPECT_TRUE(fs::is_directory(temp.path() / "p/q"));
  EXPECT_TRUE(CreateDirChain(temp.wide() + L"/k/l/m"));
  EXPECT_TRUE(fs::is_directory(temp.path() / "k/l/m"));
}

TEST(PathsText, SeparatorsAndComparisonForms) {
  std::wstring p = L"a\\b/c\\";
  NormalizePath(p);
  EXPECT_EQ(p, L"a/b/c/");
  EXPECT_EQ(ToForwardSlashes(L"\\\\srv\\share"), L"\\\\srv/share");
  EXPECT_EQ(ToForwardSlashes(L"\\\\"), L"//");
  std::wstring q = L"/v/x/";
  EXPECT_EQ(StripTrailingSeparator(q), L"/v/x");
  EXPECT_EQ(q, L"/v/x");
  EXPECT_EQ(CanonicalPathCopy(L"/Videos\\Rec/"), L"/Videos/Rec");
  std::wstring r = L"/a";
  EnsureTrailingSeparator(r);
  EXPECT_EQ(r, L"/a/");
  std::wstring empty;
  AppendSlash(empty);
  EXPECT_EQ(empty, L"");
}

TEST(PathsText, PartsOfPaths) {
  TempFolder temp;
  struct Case {
    std::wstring path, fileDir, parent, fileName, ext;
  } cases[] = {
      {L"/a/b.txt", L"/a/", L"/a/", L"b.txt", L".txt"},
      {L"/", L"/", L"/", L"/", L""},
      {L"a.txt", L"", L"", L"a.txt", L".txt"},
      {L"/a/b/", L"/a/b/", L"/a/", L"b/", L""},
      {L"/v/rec.tar.gz", L"/v/", L"/v/", L"rec.tar.gz", L".gz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path.size());
    EXPECT_EQ(GetFileDir(c.path), c.fileDir);
    std::wstring parent;
    GetParentDir(c.path, parent);
    EXPECT_EQ(parent, c.parent);
    EXPECT_EQ(FileNameOf(c.path), c.fileName);
    EXPECT_EQ(ExtensionOf(c.path), c.ext);
  }
  EXPECT_EQ(GetFileDir(temp.wide()), temp.wide());  // an existing folder stays as it is
  std::wstring out;
  EXPECT_FALSE(GetParentDir(L"x", out));
  EXPECT_TRUE(GetLastPathComponent(L"/a/b/", out));
  EXPECT_EQ(out, L"b");
  EXPECT_FALSE(GetLastPathComponent(L"x", out));
  EXPECT_EQ(DirOfPath(L"/a/b.mp4"), L"/a");
  EXPECT_EQ(DirOfPath(L"/a"), L"/");
  EXPECT_EQ(DirOfPath(L"/"), L"/");
}

TEST(PathsText, SplitPathOfFileAndFolder) {
  std::wstring drive, dir, name, ext, lastDir, folder;
  ASSERT_TRUE(SplitPath(L"/a/b/c.mp4", drive, dir, name, ext, lastDir, folder));
  EXPECT_EQ(drive, L"/");
  EXPECT_EQ(dir, L"a/b/");
  EXPECT_EQ(name, L"c");
  EXPECT_EQ(ext, L".mp4");
  EXPECT_EQ(lastDir, L"b");
  EXPECT_EQ(folder, L"/a/b/");

  TempFolder temp;
  ASSERT_TRUE(SplitPath(temp.wide(), drive, dir, name, ext, lastDir, folder));
  EXPECT_EQ(folder, temp.wide() + L"/");
  EXPECT_EQ(name, L"");
  EXPECT_EQ(ext, L"");
  EXPECT_EQ(lastDir, temp.path().filename().wstring());
  EXPECT_EQ(ReplaceExtension(L"/v/rec.flv", L".mp4"), L"/v/rec.mp4");
}

TEST(PathsText, PathAppendNameOperations) {
  std::wstring out;
  EXPECT_TRUE(PathAppendName(L"_1", 1, L"/v/rec.mp4", out));
  EXPECT_EQ(out, L"/v/rec_1.mp4");
  EXPECT_TRUE(PathAppendName(L"x_", 0, L"/v/rec.mp4", out));
  EXPECT_EQ(out, L"/v/x_rec.mp4");
  EXPECT_TRUE(PathAppendName(L"#", 2, L"\\v\\录像.mp4", out));
  EXPECT_EQ(out, L"/v/#录像#.mp4");
  EXPECT_FALSE(PathAppendName(L"_1", 3, L"/v/rec.mp4", out));
  EXPECT_EQ(out.rfind(L"PathAppendName->", 0), 0u);
  EXPECT_NE(out.find(L"未知路径操作类型,3"), std::wstring::npos);
}

TEST(PathsFolders, ModuleCurrentAndTemp) {
  std::wstring module, dir, current;
  ASSERT_TRUE(GetModuleFilePath(module));
  EXPECT_TRUE(fs::exists(fs::path(module)));
  ASSERT_TRUE(GetModuleDir(dir));
  EXPECT_EQ(dir, fs::path(module).parent_path().wstring() + L"/");
  ASSERT_TRUE(GetCurrentDir(current));
  EXPECT_EQ(current.back(), L'/');
  EXPECT_EQ(GetTempDir().back(), L'/');
  std::wstring system;
  EXPECT_FALSE(GetSystemDir(system));
}

TEST(PathsFolders, LocalAppDataFollowsXdgDataHome) {
  TempFolder temp;
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
  EXPECT_EQ(GetLocalAppDataDir(), temp.wide() + L"/");
  ::setenv("XDG_DATA_HOME", (temp.path() / "missing").c_str(), 1);
  EXPECT_EQ(GetLocalAppDataDir(), L"");
  if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}
