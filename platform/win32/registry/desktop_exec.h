#pragma once
// Turns a Windows-style command line (as a Run value holds it) into the Exec value of a desktop
// entry. Pure functions; thread-safe.
#include <string>
#include <string_view>
#include <vector>

// Splits a command line the way Windows splits one: the program is either a quoted text or runs
// to the first blank; the arguments follow the C runtime's rules for quotes and backslashes.
// An unquoted program may hold blanks: the longest leading part of the line that names an
// existing file is the program.
std::vector<std::wstring> SplitCommandLine(std::wstring_view commandLine);

// The arguments as desktop entries require them: an argument with a reserved character is put
// in double quotes with '"', '`', '$' and '\' escaped; '%' is doubled. The result still needs
// the string escapes of the file (EscapeDesktopString).
std::wstring DesktopExecFromArguments(const std::vector<std::wstring>& arguments);

// A string value of a desktop entry: '\', new lines, tabs and carriage returns escaped, and a
// leading blank written as "\s".
std::wstring EscapeDesktopString(std::wstring_view text);
std::wstring UnescapeDesktopString(std::wstring_view text);
