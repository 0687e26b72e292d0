#pragma once
// The splash's command line: "--pipename NAME --pid ID --resoure_dir FOLDER", in any order.
//
// Threading: any thread (pure).
#include <string>
#include <vector>

#include "platform/win32/core/types.h"

struct SplashCommandLine {
  std::wstring pipeName;
  DWORD pid = 0;
  std::wstring resourceDir;
};

// Unknown words are skipped; a missing or unreadable value leaves its field empty (0).
SplashCommandLine ParseSplashCommandLine(const std::vector<std::wstring>& arguments);
