// The main view's fixed lists: the mode list's digits, the entry a stored mode selects, and the
// sound list, which has no "no sound" entry in the sound-only mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/mainwnd/main_view_tables.h"

TEST(MainViewTables, ModesKeepTheirDigitsAndTheStoredModeSelectsItsEntry) {
  std::wstring digits;
  for (const MainViewItem& item : ModeComboItems()) digits += static_cast<wchar_t>(item.data);
  EXPECT_EQ(digits, L"237465");
  const int expected[] = {0, 2, 1, 3, -1, 5, 4, -1, -1};
  for (int uiMode = 0; uiMode <= 8; ++uiMode) {
    EXPECT_EQ(ModeComboIndexOf(uiMode), expected[uiMode]) << uiMode;
  }
  EXPECT_EQ(std::wstring(ModeComboItems()[ModeComboIndexOf(6)].text), L"录音");
}

TEST(MainViewTables, SoundOnlyOffersThreeSourcesAndTheDataIsMicrophoneTimesTwoPlusSystem) {
  auto texts = [](const std::vector<MainViewItem>& items) {
    std::vector<std::wstring> t;
    for (const MainViewItem& i : items) t.push_back(std::wstring(i.text) + L"=" + std::to_wstring(i.data));
    return t;
  };
  EXPECT_EQ(texts(SoundComboItems(0)),
            (std::vector<std::wstring>{L"麦克风和系统声音=3", L"仅麦克风=2", L"仅系统声音=1", L"不录声音=0"}));
  EXPECT_EQ(texts(SoundComboItems(6)), (std::vector<std::wstring>{L"麦克风和系统声音=3", L"仅麦克风=2", L"仅系统声音=1"}));
  EXPECT_EQ(SoundComboData(true, true), 3);
  EXPECT_EQ(SoundComboData(true, false), 2);
  EXPECT_EQ(SoundComboData(false, true), 1);
  EXPECT_EQ(SoundComboData(false, false), 0);
}
