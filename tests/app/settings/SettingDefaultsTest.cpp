#include <gtest/gtest.h>

#include "app/paths/app_folders.h"
#include "app/presets/OutputPreset.h"
#include "app/settings/CFileSetting.h"
#include "tests/app/settings/setting_file_fixture.h"

namespace {

using SettingDefaults = SettingFileTest;

void ExpectPlainDefaults(const CFileSetting& s) {
  EXPECT_EQ(s.mode, 0);
  EXPECT_EQ(s.microphoneOn, 1);
  EXPECT_EQ(s.systemSoundOn, 1);
  EXPECT_EQ(s.microphoneVolume, 1.0f);
  EXPECT_EQ(s.systemSoundVolume, 1.0f);
  EXPECT_EQ(s.microphoneMuted + s.systemSoundMuted, 0);
  EXPECT_EQ(s.outDir, GetMyVideosFolder() + L"Velmaris(联运版)");
  EXPECT_EQ(s.imageFormat.name, L"PNG");
  EXPECT_EQ(s.imageFormat.category, kPresetCategoryImage);
  EXPECT_EQ(s.videoFormat.name, L"MP4");
  EXPECT_EQ(s.audioFormat.name, L"MP3");
  EXPECT_EQ(s.videoQuality.key, L"High");
  EXPECT_EQ(s.audioQuality, 320.0);  // the last of MP3's bit rates
  EXPECT_EQ(s.videoResolution, -1);
  EXPECT_EQ(s.audioSampleRate, 44100);
  EXPECT_EQ(s.microphoneDevice, L"系统默认");
  EXPECT_EQ(s.systemSoundDevice, L"系统默认");
  EXPECT_EQ(s.clickSoundOn, 0);
  EXPECT_EQ(s.clickSoundVolume, 1.0f);
  EXPECT_EQ(s.videoFps, 25);
  EXPECT_EQ(s.cursorOn, 1);
  EXPECT_EQ(s.clickEffectOn, 1);
  EXPECT_EQ(static_cast<unsigned>(s.leftClickColor), 0x9F00FFFFu);
  EXPECT_EQ(static_cast<unsigned>(s.rightClickColor), 0x9FFFFF00u);
  EXPECT_EQ(s.watermarkOn, 0);
  EXPECT_EQ(s.segmentsOn, 0);
  EXPECT_EQ(s.segmentsScope, 1);
  EXPECT_EQ(s.segmentKind, 1);
  EXPECT_EQ(s.segmentDuration, 60000);
  EXPECT_EQ(s.segmentSize, 104857600);
  EXPECT_EQ(s.autoStopOn, 0);
  EXPECT_EQ(s.autoStopScope, 1);
  EXPECT_EQ(s.autoStopKind, 1);
  EXPECT_EQ(s.autoStopTime, 60000);
  EXPECT_EQ(s.autoStopSize, 104857600);
  EXPECT_EQ(s.endAction, 0);
  EXPECT_EQ(s.closeTip, 1);
  EXPECT_EQ(s.closeAction, 0);
  EXPECT_EQ(s.showToolBar, 1);
  EXPECT_EQ(s.showFloatingBar, 1);
  EXPECT_EQ(s.countdownOn, 1);
  EXPECT_EQ(s.autoStart, 0);
  EXPECT_EQ(s.windowChangeTipCount, 2);
  EXPECT_EQ(s.windowChangeTipOn, 1);
  EXPECT_EQ(s.lastCamera, L"");
  EXPECT_EQ(s.gpuIndex, 0);
  EXPECT_EQ(s.monitorCompatible, 0);
}

}  // namespace

TEST_F(SettingDefaults, FirstRunGivesDefaultsAndLeavesAnEmptyUnicodeFile) {
  ASSERT_FALSE(std::filesystem::exists(IniPath()));
  CFileSetting settings;
  ExpectPlainDefaults(settings);
  // No Direct3D compiler on this platform: the first run turns hardware encoding off.
  EXPECT_FALSE(settings.ProbeD3DCompiler());
  EXPECT_EQ(settings.hardwareEncoding, 0);
  EXPECT_EQ(ReadBytes(), "\xFF\xFE");
}

TEST_F(SettingDefaults, RunAfterAnUnsavedFirstRunKeepsThePlainCompatDefaults) {
  { CFileSetting firstRun; }
  CFileSetting settings;
  ExpectPlainDefaults(settings);
  EXPECT_EQ(settings.hardwareEncoding, 1);
  EXPECT_EQ(ReadBytes(), "\xFF\xFE");
}

TEST_F(SettingDefaults, MissingDataFolderStillGivesTheDefaults) {
  std::filesystem::remove_all(IniPath().parent_path());
  CFileSetting settings;
  ExpectPlainDefaults(settings);
  EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_F(SettingDefaults, ResetLeavesModeHotkeysWindowAndCompatAlone) {
  CFileSetting settings;
  settings.mode = 5;
  settings.outDir = L"/elsewhere";
  settings.videoFps = 60;
  settings.microphoneOn = 0;
  settings.microphoneVolume = 0.5f;
  settings.imageFormat.name.clear();
  settings.GetHotkey(1)->virtualKey = 'X';
  settings.closeTip = 0;
  settings.gpuIndex = 3;
  settings.hardwareEncoding = 1;
  settings.ResetDefaults();
  EXPECT_EQ(settings.mode, 5);
  EXPECT_EQ(settings.GetHotkey(1)->virtualKey, 'X');
  EXPECT_EQ(settings.closeTip, 0);
  EXPECT_EQ(settings.gpuIndex, 3);
  settings.mode = 0;
  settings.GetHotkey(1)->virtualKey = 'R';
  settings.closeTip = 1;
  settings.gpuIndex = 0;
  ExpectPlainDefaults(settings);
}

TEST_F(SettingDefaults, EightDefaultHotkeysWithCtrlAndNoId3) {
  struct Expected {
    HotkeyId id;
    std::uint16_t key;
    const wchar_t* text;
  };
  const Expected expected[] = {{1, 82, L"ctrl + R"}, {2, 80, L"ctrl + P"},   {4, 68, L"ctrl + D"},
                               {5, 66, L"ctrl + B"}, {6, 112, L"ctrl + F1"}, {7, 77, L"ctrl + M"},
                               {8, 81, L"ctrl + Q"}, {9, 74, L"ctrl + J"}};
  CFileSetting settings;
  ASSERT_EQ(settings.hotkeys.size(), std::size(expected));
  for (const Expected& e : expected) {
    const HotkeyItem* item = settings.GetHotkey(e.id);
    ASSERT_NE(item, nullptr) << e.id;
    EXPECT_EQ(item->id, e.id);
    EXPECT_EQ(item->status, kHotkeyNotRegistered);
    EXPECT_EQ(item->modifiers, kHotkeyModCtrl);
    EXPECT_EQ(item->virtualKey, e.key) << e.id;
    EXPECT_EQ(item->description, e.text);
  }
}

TEST_F(SettingDefaults, UnknownHotkeyIdIsNullAndDoesNotGrowTheMap) {
  CFileSetting settings;
  EXPECT_EQ(settings.GetHotkey(3), nullptr);
  EXPECT_EQ(settings.GetHotkey(0), nullptr);
  EXPECT_EQ(settings.hotkeys.size(), 8u);
  settings.Save();  // would have met an empty entry for id 3
  EXPECT_EQ(ReadUtf16Text().find(L"3_key"), std::wstring::npos);
  settings.GetHotkey(2)->status = kHotkeyRegistered;
  EXPECT_EQ(settings.hotkeys.at(2).status,
            kHotkeyRegistered);  // the lookup hands out the item itself
}
