#include "app/paths/app_data_files.h"

#include <gtest/gtest.h>

#include <regex>

#include "app/paths/app_folders.h"
#include "tests/platform/win32/folders/ScratchHome.h"

TEST(AppDataFiles, EveryFileHasItsNameAndFolder) {
  ScratchHome home;
  const std::wstring data = GetAppDataDir();
  const std::pair<std::wstring, std::wstring> cases[] = {
      {GetSettingIniPath(), data + L"setting.ini"},
      {GetModeListDataPath(), data + L"data-info-modes.xml"},
      {GetFileListDataPath(), data + L"data-info-files.xml"},
      {GetTimerQueueDataPath(), data + L"timer-queue-job.xml"},
      {GetTimerLogPath(), data + L"timer-log.txt"},
      {GetWatermarkDataPath(), data + L"data-wtmrks.xml"},
      {GetFontConfigPath(), data + L"config-font.ini"},
      {GetKeyboardConfigPath(), data + L"config-keyboard.ini"},
      {GetCookieFilePath(), data + L"cookie/cookie.dat"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(path, expected);
}

TEST(AppDataFiles, LogFileIsNamedAfterTheUtcSecond) {
  ScratchHome home;
  const std::wstring path = GetLogFilePath();
  ASSERT_TRUE(path.starts_with(GetLogFolder()));
  EXPECT_TRUE(std::regex_match(path.substr(GetLogFolder().size()), std::wregex(L"20\\d{12}\\.log"))) << path;
}

TEST(AppDataFiles, ScreenshotNameEndsInTheLowerCaseFormat) {
  const std::wstring name = MakeScreenshotFileName(L"/home/u/Videos/Velmaris(联运版)", L"PNG");
  EXPECT_TRUE(std::regex_match(name, std::wregex(L"/home/u/Videos/Velmaris\\(联运版\\)/screenshot_\\d{8}_\\d{10}\\.png")))
      << name;
  EXPECT_TRUE(MakeScreenshotFileName(L"/o", L"Jpg").ends_with(L".jpg"));
}
