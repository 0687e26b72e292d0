// The settings dialog as a whole: while a recording runs only the hotkeys can be edited, the
// window registry's close still writes the settings, and both ways the main window offers open
// the dialog, after which the hotkeys are registered again.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/paths/app_data_files.h"
#include "engine/output/IRecOutput.h"
#include "tests/dialogs/settings/settings_fixture.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "uikit/controls/hotkey/SCtrlHotkeyEx.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace {

using SOUI::SDlgOptionApp;

constexpr int kCommandSettings = 101;

using WholeDialog = SettingsDialog;

TEST_F(WholeDialog, WhileRecordingOnlyHotkeysAreEditableAndTheRegistrysCloseWritesTheSettings) {
  Start();
  ASSERT_EQ(Controller().StartOrPause(), 1);
  ASSERT_EVENTUALLY_WITHIN(Controller().record.curOutput->HasState(IRecOutput::kStateActive), kWaitMs);
  const std::filesystem::path ini = GetSettingIniPath();
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    for (const wchar_t* part :
         {L"part_optApp_output", L"part_optApp_audio", L"part_optApp_video", L"part_optApp_other"})
      EXPECT_TRUE(dlg.FindChildByName(part)->IsDisabled(TRUE)) << QString::fromWCharArray(part).toStdString();
    EXPECT_FALSE(dlg.FindChildByName(L"part_optApp_hotkey")->IsDisabled(TRUE));
    // Clicks on the disabled pages change nothing.
    for (const auto& [page, control] : {std::pair{L"btn_audio", L"chk_click_sound"},
                                        {L"btn_video", L"check_showCursor"},
                                        {L"btn_more", L"check_showFlow"},
                                        {L"btn_output", L"check_openHardcore"}}) {
      ClickOnPage(dlg, page, control);
    }
    auto* box = dlg.FindChildByName2<SOUI::SCtrlHotkeyEx>(L"hk_pause");
    ClickOnPage(dlg, L"btn_hotkey", L"hk_pause");
    EXPECT_TRUE(VELMARIS_WAIT_FOR(box->IsCapturing(), 5000)) << "the hotkeys stay editable";
    std::filesystem::remove(ini);
    CMgrDlgRecall::Instance()->CloseAllDlgs();
  }));
  EXPECT_EQ(views_->optionAppResult, 8);
  ASSERT_TRUE(std::filesystem::exists(ini)) << "the settings were not written";
  const CFileSetting& s = Controller().setting;
  EXPECT_EQ(s.clickSoundOn, 0);
  EXPECT_EQ(s.cursorOn, 1);
  EXPECT_EQ(s.showFloatingBar, 1);
  EXPECT_EQ(s.hardwareEncoding, 0);
  EXPECT_EQ(Stored(L"param", L"click_sound_enable"), L"0");
  Controller().record.StartStop(false, false);
  ASSERT_EVENTUALLY_WITHIN(!Controller().record.curOutput->HasState(IRecOutput::kStateActive), kWaitMs);
}

TEST_F(WholeDialog, TheSettingsCommandAndTheMoreSettingsButtonOpenItAndTheHotkeysAreRegisteredAfter) {
  Start();
  const struct {
    const char* way;
    std::function<void()> open;
  } ways[] = {
      {"command 101", [] { PostMessageW(Main()->m_hWnd, WM_COMMAND, kCommandSettings, 0); }},
      {"btn_moreSetting", [] { ClickControl(Control(L"btn_moreSetting")); }},
  };
  int runs = 0;
  for (const auto& way : ways) {
    ASSERT_TRUE(WhileShown(way.open, [&](SDlgOptionApp& dlg) {
      // Editing a hotkey unregisters them all.
      ClickOnPage(dlg, L"btn_hotkey", L"hk_start");
      ASSERT_EVENTUALLY(Controller().setting.hotkeys.at(1).status == kHotkeyNotRegistered);
    })) << way.way;
    EXPECT_EQ(views_->optionAppRuns, ++runs) << way.way;
    for (const auto& [id, item] : Controller().setting.hotkeys)
      EXPECT_EQ(item.status, kHotkeyRegistered) << way.way << id;
  }
}

}  // namespace
