#pragma once
// The old one-line program start: a command line split into the program and its arguments, then
// started as CreateProcessW starts a program. No shell reads the line: blanks separate arguments,
// double quotes keep blanks inside one, and nothing else is special.
//
// Threading: any thread.
#include <string>
#include <vector>

#include "platform/win32/core/types.h"

// The words of a command line: blank-separated, a double-quoted run taken as it stands (without
// its quotes); "" is an empty word.
std::vector<std::wstring> SplitCommandLine(const std::wstring& line);

// Above 31 when the program started; ERROR_FILE_NOT_FOUND (2) when it does not exist, 0 for an
// empty line or another failure. The line is UTF-8; `show` is kept for the record.
UINT WinExec(const char* commandLine, UINT show);
