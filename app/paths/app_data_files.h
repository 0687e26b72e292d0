#pragma once
// The names of the program's data files and where each lies; the files' formats belong to their
// owners. The files may not exist yet. Any thread may call these.
#include <string>

std::wstring GetSettingIniPath();
std::wstring GetModeListDataPath();
std::wstring GetFileListDataPath();
std::wstring GetTimerQueueDataPath();
std::wstring GetTimerLogPath();
// Where values and files the program could not take as they were are reported, one line each.
std::wstring GetDataLogPath();
std::wstring GetWatermarkDataPath();
std::wstring GetFontConfigPath();
std::wstring GetKeyboardConfigPath();
std::wstring GetCookieFilePath();
// A new name in the log folder for every second: "YYYYMMDDhhmmss.log" of the UTC time now.
std::wstring GetLogFilePath();

// outputFolder + "/screenshot_" + the local time with milliseconds + "." + the image format's
// name in lower case ("PNG" gives ".png").
std::wstring MakeScreenshotFileName(const std::wstring& outputFolder, const std::wstring& imageFormatName);
