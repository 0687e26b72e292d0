// How keys and clicks become the display's items, how they fade, which line shows which, and the
// names keys are shown by: no display needed.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/core/messages.h"
#include "platform/win32/keyboard/virtual_keys.h"
#include "ui/keystroke/KeyInputCapture.h"
#include "ui/keystroke/key_names.h"
#include "ui/keystroke/key_text_style.h"
#include "ui/keystroke/tip_lines.h"

namespace {

struct Press {
  UINT vk;
  HeldModifiers held;
};

constexpr HeldModifiers kNone{};
constexpr HeldModifiers kShift{false, true, false};
constexpr HeldModifiers kCtrl{true, false, false};
constexpr HeldModifiers kCtrlShift{true, true, false};

std::vector<Press> Letters(const std::string& word) {
  std::vector<Press> presses;
  for (char c : word) presses.push_back({c == ' ' ? VK_SPACE : static_cast<UINT>(std::toupper(c)), kNone});
  return presses;
}

std::vector<std::wstring> Texts(KeyInputCapture& capture) {
  std::vector<std::wstring> texts;
  for (const KeyDisplayItem& item : capture.Snapshot()) texts.push_back(item.text);
  return texts;
}

std::vector<Press> Concat(std::initializer_list<std::vector<Press>> parts) {
  std::vector<Press> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(KeyInputCaptureRules, KeysBecomeWordsCombinationsAndNamedItems) {
  struct Case {
    const char* what;
    int maxItems;
    std::vector<Press> presses;
    std::vector<std::wstring> items;
  } const cases[] = {
      {"a typed sentence", 8, Letters("hello world"), {L"HELLO", L"SPACE", L"WORLD"}},
      {"shift held over a letter", 8, {{VK_LSHIFT, kNone}, {'A', kShift}}, {L"SHIFT", L"SHIFT + A"}},
      {"ctrl alone, and repeating while held", 8, {{VK_LCONTROL, kNone}, {VK_LCONTROL, kCtrl}}, {L"CTRL", L"CTRL"}},
      {"ctrl and shift over a letter", 8, {{'S', kCtrlShift}}, {L"CTRL + SHIFT + S"}},
      {"25 letters in a row", 8, Letters("abcdefghijklmnopqrstuvwxy"), {L"ABCDEFGHIJKLMNOPQRST", L"UVWXY"}},
      {"enter is an item of its own", 8, Concat({Letters("ab"), {{VK_RETURN, kNone}}, Letters("c")}),
       {L"AB", L"ENTER", L"C"}},
      {"a combination ends the word before it", 8, Concat({Letters("ab"), {{'C', kCtrl}}, Letters("d")}),
       {L"AB", L"CTRL + C", L"D"}},
      {"a fifth item pushes the oldest out", 4,
       {{VK_F1, kNone}, {VK_F1 + 1, kNone}, {VK_F1 + 2, kNone}, {VK_F1 + 3, kNone}, {VK_F1 + 4, kNone}},
       {L"F2", L"F3", L"F4", L"F5"}},
      {"keypad digits and punctuation type into the word", 8,
       {{VK_NUMPAD0 + 1, kNone}, {VK_ADD, kNone}, {VK_OEM_1, kNone}, {VK_OEM_7, kNone}}, {L"1+;'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyInputCapture capture;
    capture.SetMaxItems(c.maxItems);
    for (const Press& p : c.presses) capture.OnKey(p.vk, p.held);
    EXPECT_EQ(Texts(capture), c.items);
  }
}

TEST(KeyInputCaptureRules, LeftAndRightClicksAreFinishedItemsAndOtherButtonsNone) {
  KeyInputCapture capture;
  for (const Press& p : Letters("ab")) capture.OnKey(p.vk, p.held);
  capture.OnMouse(WM_LBUTTONDOWN);
  capture.OnMouse(WM_MBUTTONDOWN);
  capture.OnMouse(WM_RBUTTONDOWN);
  capture.OnKey('C', kNone);
  EXPECT_EQ(Texts(capture), (std::vector<std::wstring>{L"AB", L"鼠标左键", L"鼠标右键", L"C"}));
}

TEST(KeyInputCaptureRules, TheOldestFadesSlowlyAloneAndFastAmongOthersAndTypingKeepsItFull) {
  KeyInputCapture alone;
  alone.OnKey('A', kNone);
  for (int i = 0; i < 127; ++i) alone.FadeOldest(2, 6);
  ASSERT_EQ(alone.Snapshot().size(), 1u);
  alone.OnKey('B', kNone);  // the open word is touched: full again
  EXPECT_EQ(alone.Snapshot()[0].level, KeyInputCapture::kFullLevel);
  for (int i = 0; i < 127; ++i) alone.FadeOldest(2, 6);
  EXPECT_EQ(alone.Snapshot().size(), 1u);
  alone.FadeOldest(2, 6);
  EXPECT_TRUE(alone.Snapshot().empty());
  EXPECT_FALSE(alone.FadeOldest(2, 6));

  KeyInputCapture several;
  for (UINT vk : {VK_F1, VK_F1 + 1, VK_F1 + 2}) several.OnKey(vk, kNone);
  for (int i = 0; i < 42; ++i) several.FadeOldest(2, 6);
  EXPECT_EQ(several.Snapshot().size(), 3u);
  several.FadeOldest(2, 6);
  EXPECT_EQ(Texts(several), (std::vector<std::wstring>{L"F2", L"F3"}));
}

TEST(KeyTipLines, LowerHalfFillsFromTheBottomUpperHalfFromTheTop) {
  const std::vector<KeyDisplayItem> items = {{255.f, true, L"OLD"}, {100.9f, true, L"NEW"}};
  const std::vector<KeyTipLine> lower = ArrangeKeyTipLines(items, 4, true);
  const std::vector<KeyTipLine> upper = ArrangeKeyTipLines(items, 4, false);
  const std::wstring lowerTexts[] = {L"", L"", L"OLD", L"NEW"};
  const int lowerAlpha[] = {0, 0, 255, 112};
  const std::wstring upperTexts[] = {L"NEW", L"OLD", L"", L""};
  const int upperAlpha[] = {112, 255, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lower[i].text, lowerTexts[i]) << i;
    EXPECT_EQ(lower[i].alpha, lowerAlpha[i]) << i;
    EXPECT_EQ(upper[i].text, upperTexts[i]) << i;
    EXPECT_EQ(upper[i].alpha, upperAlpha[i]) << i;
  }
  const RECT monitor{1920, 0, 3840, 1080};
  EXPECT_TRUE(SitsInLowerHalf(RECT{1970, 800, 2300, 1030}, monitor));
  EXPECT_FALSE(SitsInLowerHalf(RECT{1970, 50, 2300, 280}, monitor));
  const RECT placed = KeyTipPlacement(RECT{1920, 0, 3840, 1040}, 300, 200);
  EXPECT_EQ(placed.left, 1970);
  EXPECT_EQ(placed.bottom, 990);
  EXPECT_EQ(placed.top, 790);
}

// A single item's fade (2 a tick from 255) paints sixteen alphas, not one a tick; a line shows
// until its item is gone.
TEST(KeyTipLines, AFadeShowsSixteenStepsOfAlpha) {
  const struct {
    float level;
    int alpha;
  } cases[] = {{255.f, 255}, {241.f, 255}, {240.f, 240}, {100.9f, 112}, {1.f, 16}, {0.5f, 16}, {0.f, 0}, {-3.f, 0}};
  for (const auto& c : cases) EXPECT_EQ(ShownAlpha(c.level), c.alpha) << c.level;
  std::set<int> shown;
  for (float level = 255.f; level > 0; level -= 2) shown.insert(ShownAlpha(level));
  EXPECT_EQ(shown.size(), 16u);
}

TEST(KeyTipLines, TheDisplayIsBoundedByItsWorkAreaAndMovedBackInsideIt) {
  const RECT work{1920, 0, 3840, 1040};
  const SIZE room = KeyTipRoom(work);
  EXPECT_EQ(room.cx, 1820);
  EXPECT_EQ(room.cy, 940);
  const SIZE none = KeyTipRoom(RECT{0, 0, 60, 90});
  EXPECT_EQ(none.cx, 1);
  EXPECT_EQ(none.cy, 1);
  const struct {
    const char* what;
    RECT window, kept;
  } cases[] = {
      {"inside", {1970, 790, 2270, 990}, {1970, 790, 2270, 990}},
      {"above the top", {1970, -2000, 2270, 500}, {1970, 0, 2270, 1040}},
      {"off the right", {3700, 100, 4000, 300}, {3540, 100, 3840, 300}},
      {"on the monitor to the left", {100, 500, 400, 700}, {1920, 500, 2220, 700}},
      {"wider than the area", {1970, 100, 8000, 300}, {1920, 100, 3840, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RECT kept = KeepKeyTipInside(c.window, work);
    EXPECT_EQ((std::array<LONG, 4>{kept.left, kept.top, kept.right, kept.bottom}),
              (std::array<LONG, 4>{c.kept.left, c.kept.top, c.kept.right, c.kept.bottom}));
  }
}

TEST(KeyDisplayNames, TableNamesAndTheCharacterOfOtherCodes) {
  const std::pair<UINT, const wchar_t*> names[] = {
      {'A', L"A"},   {'0', L"0"},   {13, L"ENTER"},       {25, L"KANJI"}, {32, L"SPACE"},  {96, L"0"},
      {105, L"9"},   {106, L"*"},   {107, L"+"},          {110, L"."},    {111, L"/"},     {112, L"F1"},
      {135, L"F24"}, {146, L"OEM_FJ_JISHO"}, {161, L"SHIFT"}, {163, L"CTRL"}, {165, L"ALT"}, {186, L";"},
      {187, L"+"},   {192, L"`"},   {220, L"\\"},         {222, L"'"},    {223, L"OEM_8"}, {254, L"OEM_CLEAR"},
  };
  for (const auto& [vk, name] : names) EXPECT_EQ(GetKeyDisplayName(vk), name) << vk;
  for (UINT vk : {48u, 57u, 65u, 90u, 96u, 111u, 186u, 222u}) EXPECT_TRUE(IsTextKey(vk)) << vk;
  for (UINT vk : {13u, 32u, 47u, 112u, 160u, 223u}) EXPECT_FALSE(IsTextKey(vk)) << vk;
}

TEST(KeyTextStyle, BackgroundAlphaIsMaskedByTheTransparencyAndTextIsOpaque) {
  EXPECT_EQ(KeyLineBackground(0xFF000000, 0.5f), SOUI::RGBA(0, 0, 0, 127));
  EXPECT_EQ(KeyLineBackground(0xFF333333, 0.2f), SOUI::RGBA(0x33, 0x33, 0x33, 204));
  EXPECT_EQ(KeyLineBackground(0x80102030, 0.0f), SOUI::RGBA(0x10, 0x20, 0x30, 0x80));
  EXPECT_EQ(KeyLineTextColor(0x000000FF), SOUI::RGBA(0xFF, 0, 0, 0xFF));
}

}  // namespace
