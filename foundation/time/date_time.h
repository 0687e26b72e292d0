#pragma once
// Local date and time as the fixed texts of file names, logs and debugger lines; building and
// breaking down time values. Local time follows the system's time zone and daylight-saving
// rules. Stateless; any thread may call them (GetLocalTimeValue's error box as MessageBoxW says).
#include <cstdint>
#include <ctime>
#include <string>

// The current local time as "%Y%m%d#%H-%M-%S"; "Error,GetDateTime" when it cannot be computed.
std::wstring GetDateTime();
// The format filled with the current local year, month, day, hour, minute, second and
// millisecond, in that order, as seven int arguments.
std::wstring FormatLocalTime(const wchar_t* format);
// "%Y-%m-%d#%H-%M-%S" of a broken-down time.
std::wstring FormatDateTime(const std::tm& time);
// "%Y-%m-%d#%H-%M-%S" of a time value in local time; empty when it cannot be broken down.
std::wstring FormatTime64(std::int64_t value);
bool LocalTimeOf(std::int64_t value, std::tm& out);
// The time value of a local time; month 0 counts as January. Whether daylight saving applies is
// the time zone's decision for that date.
std::int64_t MakeLocalTime(int year, int month, int day, int hour, int minute, int second);
// The current time value; on failure false, the output untouched and, with showError, a message
// box with the error code.
bool GetLocalTimeValue(std::int64_t& out, bool showError);
// The message box GetLocalTimeValue shows on failure.
void ShowTimeError(int code);
