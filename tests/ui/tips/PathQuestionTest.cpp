// How the delete confirmation words a path, measured with letters one unit wide and ideographs two.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/tips/path_question.h"

namespace {

int Units(const std::wstring& text) {
  int width = 0;
  for (const wchar_t c : text) width += c >= 0x2E80 ? 2 : 1;
  return width;
}

std::wstring Joined(const std::vector<std::wstring>& lines) {
  std::wstring joined;
  for (const std::wstring& line : lines) joined += line;
  return joined;
}

TEST(PathQuestion, NothingInAPathIsDrawnAsNothing) {
  const struct {
    std::wstring path;
    std::wstring shown;
  } cases[] = {
      {L"/v/line\nbreak.mp4", L"/v/line\u240Abreak.mp4"},
      {L"/v/a\tb\rc\x7F.mp4", L"/v/a\u2409b\u240Dc\u2421.mp4"},
      {L"/v/\u202E4pm.exe", L"/v/<U+202E>4pm.exe"},
      {L"/v/zero\u200Bwidth\uFEFF.mp4", L"/v/zero<U+200B>width<U+FEFF>.mp4"},
      {L"/视频/片段 1.mp4", L"/视频/片段 1.mp4"},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleText(c.path), c.shown);
}

TEST(PathQuestion, LinesEndAfterAFolderASpaceOrAnIdeographElseWhereTheWidthEnds) {
  const struct {
    std::wstring text;
    int width;
    std::vector<std::wstring> lines;
  } cases[] = {
      {L"/home/me/clip.mp4", 20, {L"/home/me/clip.mp4"}},
      {L"/home/me/clip.mp4", 10, {L"/home/me/", L"clip.mp4"}},
      {L"/a folder/b", 8, {L"/a ", L"folder/b"}},
      {L"/averyveryverylongname", 8, {L"/averyve", L"ryverylo", L"ngname"}},
      {L"确认删除“/x/y”？", 6, {L"确认删", L"除“/x/", L"y”？"}},
      {L"W", 0, {L"W"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(BreakIntoLines(c.text, c.width, Units), c.lines);
  }
}

TEST(PathQuestion, ALongPathGivesUpTheMiddleOfItsFoldersNeverItsName) {
  std::wstring folders;
  for (int i = 0; i < 40; ++i) folders += L"/folder" + std::to_wstring(i);
  const std::wstring before = L"删除“", after = L"”？";
  const struct {
    const char* what;
    std::wstring path;
    size_t maxLines;
    bool shortened;
  } cases[] = {
      {"fits", L"/home/me/clip.mp4", 3, false},
      {"no limit", folders + L"/clip.mp4", 0, false},
      {"too long", folders + L"/clip.mp4", 4, true},
      {"a name with a line break", folders + L"/line\nbreak.mp4", 4, true},
      {"a name longer than the lines", L"/home/me/" + std::wstring(200, L'n') + L".mp4", 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::wstring> lines = PathQuestionLines(before, c.path, after, 30, c.maxLines, Units);
    for (const std::wstring& line : lines) EXPECT_LE(Units(line), 30);
    const std::wstring shown = Joined(lines);
    const std::wstring visible = VisibleText(c.path);
    const std::wstring name = visible.substr(visible.rfind(L'/'));
    EXPECT_TRUE(shown.starts_with(before)) << testing::PrintToString(shown);
    EXPECT_TRUE(shown.ends_with(name + after)) << testing::PrintToString(shown);
    EXPECT_EQ(shown == before + visible + after, !c.shortened) << testing::PrintToString(shown);
    if (!c.shortened) continue;
    EXPECT_NE(shown.find(L"…"), std::wstring::npos);
    const bool nameFits = Units(before + L"…" + name + after) <= 30 * static_cast<int>(c.maxLines) - 30;
    if (nameFits) {
      EXPECT_LE(lines.size(), c.maxLines);
      // Both ends of the folders stay as far as the lines allow.
      EXPECT_TRUE(shown.starts_with(before + L"/folder0/folder1/")) << testing::PrintToString(shown);
      EXPECT_NE(shown.find(L"/folder39" + name), std::wstring::npos) << testing::PrintToString(shown);
    }
  }
}

}  // namespace
