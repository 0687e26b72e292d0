// The board's XML attributes: each changes its own setting, and a refused value keeps the old one.
#include <gtest/gtest.h>

#include <cwchar>

#include "tests/platform/kit/kit_test_app.h"
#include "ui/paint/SPaintBoard.h"

using namespace SOUI;

namespace {

struct Settings {
  int type;
  int width;
  int textHeight;
  COLORREF color;
  bool history;
};

Settings Read(const SPaintBoard& b) {
  return {b.GetPenType(), b.GetPenWidth(), b.GetTextHeight(), b.GetPenColor(), b.IsHistoryEnabled()};
}

TEST(PaintBoardAttributes, EachSetsItsValueAndARefusedOneKeepsTheOld) {
  kit_test::App();
  const Settings defaults{SPaintBoard::kPenLine, 2, 16, 0xFF0000FF, false};
  const struct {
    const wchar_t* name;
    const wchar_t* value;
    HRESULT result;
    Settings after;
  } cases[] = {
      {L"penType", L"circle", S_FALSE, {SPaintBoard::kPenCircle, 2, 16, 0xFF0000FF, false}},
      {L"PENTYPE", L"text", S_FALSE, {SPaintBoard::kPenText, 2, 16, 0xFF0000FF, false}},
      {L"penType", L"Line", E_FAIL, defaults},  // the words are compared with their case
      {L"penType", L"", E_FAIL, defaults},
      {L"penWidth", L"0x4", S_FALSE, {SPaintBoard::kPenLine, 4, 16, 0xFF0000FF, false}},  // text height stays
      {L"penWidth", L"6", S_FALSE, {SPaintBoard::kPenLine, 6, 16, 0xFF0000FF, false}},
      {L"penWidth", L"wide", E_FAIL, defaults},
      {L"penColor", L"", E_FAIL, defaults},
      {L"penColor", L"#00FF00", S_FALSE, {SPaintBoard::kPenLine, 2, 16, 0xFF00FF00, false}},
      {L"canHistory", L"1", S_FALSE, {SPaintBoard::kPenLine, 2, 16, 0xFF0000FF, true}},
      {L"canhistory", L"yes", S_FALSE, {SPaintBoard::kPenLine, 2, 16, 0xFF0000FF, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)) << "="
                                    << std::string(c.value, c.value + wcslen(c.value)));
    SPaintBoard board;
    EXPECT_EQ(board.SetAttribute(c.name, c.value), c.result);
    const Settings s = Read(board);
    EXPECT_EQ(s.type, c.after.type);
    EXPECT_EQ(s.width, c.after.width);
    EXPECT_EQ(s.textHeight, c.after.textHeight);
    EXPECT_EQ(s.color, c.after.color);
    EXPECT_EQ(s.history, c.after.history);
  }
}

TEST(PaintBoardAttributes, HistoryGoesOffForZeroOrFalseInAnyCase) {
  kit_test::App();
  for (const wchar_t* off : {L"0", L"false", L"FALSE", L"False"}) {
    SPaintBoard board;
    board.EnableHistory();
    board.SetAttribute(L"canHistory", off);
    EXPECT_FALSE(board.IsHistoryEnabled());
  }
}

TEST(PaintBoardAttributes, SettingTheWidthInCodeMakesTheTextEightTimesAsHigh) {
  kit_test::App();
  SPaintBoard board;
  board.SetPenWidth(3);
  EXPECT_EQ(board.GetPenWidth(), 3);
  EXPECT_EQ(board.GetTextHeight(), 24);
  EXPECT_TRUE(board.IsClass(L"paintBoard"));
  EXPECT_TRUE(board.IsClass(L"window"));
}

}  // namespace
