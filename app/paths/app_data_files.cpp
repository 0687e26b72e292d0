#include "app/paths/app_data_files.h"

#include "app/helpers/text_edit.h"
#include "app/helpers/time_texts.h"
#include "app/paths/app_folders.h"
#include "foundation/text/text_format.h"

namespace {

constexpr wchar_t kLogFileFormat[] = L"%02d%02d%02d%02d%02d%02d.log";
constexpr wchar_t kScreenshotPrefix[] = L"/screenshot_";

}  // namespace

std::wstring GetSettingIniPath() { return GetAppDataDir() + L"setting.ini"; }
std::wstring GetModeListDataPath() { return GetAppDataDir() + L"data-info-modes.xml"; }
std::wstring GetFileListDataPath() { return GetAppDataDir() + L"data-info-files.xml"; }
std::wstring GetTimerQueueDataPath() { return GetAppDataDir() + L"timer-queue-job.xml"; }
std::wstring GetDataLogPath() { return GetAppDataDir() + L"data-log.txt"; }
std::wstring GetTimerLogPath() { return GetAppDataDir() + L"timer-log.txt"; }
std::wstring GetWatermarkDataPath() { return GetAppDataDir() + L"data-wtmrks.xml"; }
std::wstring GetFontConfigPath() { return GetAppDataDir() + L"config-font.ini"; }
std::wstring GetKeyboardConfigPath() { return GetAppDataDir() + L"config-keyboard.ini"; }
std::wstring GetCookieFilePath() { return GetCookieFolder() + L"cookie.dat"; }

std::wstring GetLogFilePath() {
  const std::tm utc = UtcTimeNow();
  return GetLogFolder() + FormatW(kLogFileFormat, utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                                  utc.tm_min, utc.tm_sec);
}

std::wstring MakeScreenshotFileName(const std::wstring& outputFolder, const std::wstring& imageFormatName) {
  std::wstring extension = imageFormatName;
  ToLowerAscii(extension);
  return outputFolder + kScreenshotPrefix + GetTimeStampMsNow() + L"." + extension;
}
