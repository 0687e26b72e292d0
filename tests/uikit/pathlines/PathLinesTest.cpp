// How the program's boxes word a path, measured with letters one unit wide and ideographs two.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "uikit/pathlines/path_lines.h"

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

TEST(PathLines, NothingInAPathIsDrawnAsNothingOrOverItsNeighbours) {
  const struct {
    std::wstring path;
    std::wstring shown;
  } cases[] = {
      {L"/v/line\nbreak.mp4", L"/v/line\u240Abreak.mp4"},
      {L"/v/a\tb\rc\x7F.mp4", L"/v/a\u2409b\u240Dc\u2421.mp4"},
      {L"/v/report\u202E4pm.exe\u202C.mp4", L"/v/report<U+202E>4pm.exe<U+202C>.mp4"},
      {L"/v/zero\u200Bwidth\uFEFF\u200D.mp4", L"/v/zero<U+200B>width<U+FEFF><U+200D>.mp4"},
      {L"/v/tag\U000E0041\u3164.mp4", L"/v/tag<U+E0041><U+3164>.mp4"},
      // A mark stands on a letter, never on a '/', a code or nothing; four at most on one letter.
      {L"/v/e\u0301te.mp4", L"/v/e\u0301te.mp4"},
      {L"\u0301/\u0301\u0302x", L"<U+0301>/<U+0301><U+0302>x"},
      {L"a\u0301\u0301\u0301\u0301\u0301\u0301", L"a\u0301\u0301\u0301\u0301<U+0301><U+0301>"},
      {L"/视频/片段 1.mp4", L"/视频/片段 1.mp4"},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleText(c.path), c.shown) << testing::PrintToString(c.path);
}

TEST(PathLines, LinesEndAfterAFolderASpaceOrAnIdeographElseWhereTheWidthEnds) {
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
      // A code is read whole: a line ends before or after it, never inside.
      {L"a<U+200D><U+200D><U+200D>", 12, {L"a<U+200D>", L"<U+200D>", L"<U+200D>"}},
      {L"x<U+202E>4pm", 12, {L"x<U+202E>4pm"}},
      {L"W", 0, {L"W"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(BreakIntoLines(c.text, c.width, Units), c.lines);
  }
}

// The lines of "删除“path”？" 30 units wide: always the first folder and the last, the name's start
// and its extension; the path whole where it fits, and a name a line holds never broken.
TEST(PathLines, ALongPathGivesUpItsMiddleFoldersThenItsNameButNeverItsEnds) {
  const std::wstring before = L"删除“", after = L"”？";
  constexpr int kWidth = 30;
  std::wstring folders = L"/first";
  for (int i = 0; i < 40; ++i) folders += L"/folder" + std::to_wstring(i);
  folders += L"/last";
  const struct {
    const char* what;
    std::wstring path;
    size_t maxLines;
    std::wstring shown;                // the lines joined, or empty: as far as `pieces` tell
    std::vector<std::wstring> pieces;  // each in the joined lines, in this order
  } cases[] = {
      {"fits", L"/home/me/clip.mp4", 3, L"删除“/home/me/clip.mp4”？", {}},
      {"no limit", folders + L"/clip.mp4", 0, before + folders + L"/clip.mp4" + after, {}},
      {"long folders", folders + L"/clip.mp4", 4, {}, {L"“/first/folder0/", L"…", L"/folder39/last/clip.mp4”？"}},
      {"a name with a line break", folders + L"/line\nbreak.mp4", 4, {}, {L"“/first/", L"…", L"/last/line\u240Abreak.mp4”"}},
      {"a name longer than the lines", folders + L"/" + std::wstring(200, L'n') + L".mp4", 3, {},
       {L"“/first/…/last/nnnnnnnnnn", L"….mp4”？"}},
      {"10,000 bytes", folders + L"/" + std::wstring(9996, L'n') + L".mp4", 10, {},
       {L"“/first/…/last/nnnnnnnnnn", L"….mp4”？"}},
      {"80 joiners", folders + L"/a" + std::wstring(80, L'\u200D') + L".mp4", 4, {},
       {L"“/first/…/last/a<U+200D>", L"….mp4”？"}},
      {"80 marks", folders + L"/" + std::wstring(80, L'\u0301') + L".mp4", 4, {},
       {L"“/first/…/last/<U+0301>", L"….mp4”？"}},
      {"no folder", std::wstring(300, L'n') + L".mp4", 2, {}, {L"“nnnnnnnnnn", L"….mp4”？"}},
      {"an extension too long to be one", L"/a/b/" + std::wstring(300, L'n') + L"." + std::wstring(20, L'e'), 3, {},
       {L"“/a/b/nnnnnnnnnn", L"…”？"}},
      {"first and last folders past the lines", L"/" + std::wstring(300, L'f') + L"/" + std::wstring(300, L'l') + L"/c.mp4", 3,
       {}, {L"“/fff", L"…fff", L"/lll", L"…lll", L"/c.mp4”？"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::wstring> lines = PathLines(before, c.path, after, kWidth, c.maxLines, Units);
    for (const std::wstring& line : lines) EXPECT_LE(Units(line), kWidth) << testing::PrintToString(line);
    if (c.maxLines) EXPECT_LE(lines.size(), c.maxLines);
    const std::wstring shown = Joined(lines);
    if (!c.shown.empty()) EXPECT_EQ(shown, c.shown);
    size_t from = 0;
    for (const std::wstring& piece : c.pieces) {
      from = shown.find(piece, from);
      EXPECT_NE(from, std::wstring::npos) << testing::PrintToString(piece) << " in " << testing::PrintToString(shown);
    }
  }
}

// A name that a line holds is not broken wherever the line before it ends, even where it lets a
// line end (after a full-width colon), nor where only the closing quote leaves no room for it.
TEST(PathLines, ANameALineHoldsStartsALineRatherThanBreaking) {
  const std::wstring name = L"20261217_03：18：58_1.mp4";
  for (int shift = 0; shift < 30; ++shift) {
    SCOPED_TRACE(shift);
    const std::wstring path = L"/home/someone/clips" + std::wstring(shift, L'x') + L"/" + name;
    const std::vector<std::wstring> lines = PathLines(L"删除“", path, L"”？", 30, 5, Units);
    EXPECT_TRUE(lines.back().ends_with(name + L"”？")) << testing::PrintToString(lines);
    EXPECT_EQ(Joined(lines), L"删除“" + path + L"”？");
  }
  const int nameWidth = Units(name);
  for (int width = nameWidth; width < nameWidth + Units(L"”？"); ++width) {
    SCOPED_TRACE(width);
    const std::wstring path = L"/home/someone/clips/" + name;
    const std::vector<std::wstring> lines = PathLines(L"删除“", path, L"”？", width, 5, Units);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::wstring& line) { return line.find(name) != std::wstring::npos; }))
        << testing::PrintToString(lines);
    EXPECT_EQ(Joined(lines), L"删除“" + path + L"”？");
  }
}

}  // namespace
