#include <gtest/gtest.h>

#include "app/helpers/hotkey_text.h"

TEST(HotkeyTipText, SettingsDescriptionsAreWrittenAsTheHotkeyFieldsWriteThem) {
  const struct {
    const wchar_t* description;
    const wchar_t* shown;
  } cases[] = {
      {L"ctrl + R", L"Ctrl+R"}, {L"ctrl + F1", L"Ctrl+F1"}, {L"ctrl + shift + alt + x", L"Ctrl+Shift+Alt+X"},
      {L"Ctrl+R", L"Ctrl+R"},   {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(HotkeyTipText(c.description), c.shown) << c.description;
}
