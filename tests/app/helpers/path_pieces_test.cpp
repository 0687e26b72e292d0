#include "app/helpers/path_pieces.h"

#include <gtest/gtest.h>

TEST(PathPieces, SplitsFolderTitleAndExtension) {
  struct Case {
    std::wstring path;
    std::wstring folder;
    std::wstring title;
    std::wstring name;
    std::wstring extension;
  };
  const Case cases[] = {
      {L"/v/clip.mp4", L"/v/", L"clip", L"clip.mp4", L"mp4"},
      {L"/v/clip.MP4", L"/v/", L"clip", L"clip.MP4", L"MP4"},
      {L"/v/clip.part.mkv", L"/v/", L"clip.part", L"clip.part.mkv", L"mkv"},
      // A dot in a folder's name is no extension of a file without one.
      {L"/v.d/clip", L"/v.d/", L"clip", L"clip", L""},
      {L"clip.gif", L"clip.gif", L"clip", L"clip.gif", L"gif"},
      {L"/录像/片段 1.mov", L"/录像/", L"片段 1", L"片段 1.mov", L"mov"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetFolderOfPath(c.path), c.folder) << c.path;
    EXPECT_EQ(GetFileTitleOfPath(c.path, false), c.title) << c.path;
    EXPECT_EQ(GetFileTitleOfPath(c.path, true), c.name) << c.path;
    EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path;
  }
}

TEST(PathPieces, FileNameRuleRefusesTheNineCharactersOnly) {
  for (const wchar_t* refused : {L"a\\b", L"a/b", L"c:", L"*", L"why?", L"say \"x\"", L"<a", L"a>", L"a|b"})
    EXPECT_TRUE(HasRefusedFileNameCharacter(refused)) << refused;
  for (const wchar_t* allowed : {L"", L"clip 2", L"片段-1.final", L"a.b", L"(1) [x] {y} +&%$#@!~"})
    EXPECT_FALSE(HasRefusedFileNameCharacter(allowed)) << allowed;
}
