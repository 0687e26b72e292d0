#include "app/splash/splash_command_line.h"

#include <cwchar>

SplashCommandLine ParseSplashCommandLine(const std::vector<std::wstring>& arguments) {
  SplashCommandLine line;
  for (size_t i = 0; i + 1 < arguments.size(); ++i) {
    const std::wstring& key = arguments[i];
    const std::wstring& value = arguments[i + 1];
    if (key == L"--pipename") {
      line.pipeName = value;
    } else if (key == L"--pid") {
      wchar_t* end = nullptr;
      const unsigned long pid = std::wcstoul(value.c_str(), &end, 10);
      if (end && *end == L'\0' && !value.empty()) line.pid = static_cast<DWORD>(pid);
    } else if (key == L"--resoure_dir") {
      line.resourceDir = value;
    } else {
      continue;
    }
    ++i;
  }
  return line;
}
