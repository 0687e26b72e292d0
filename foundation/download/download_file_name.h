#pragma once
// File names that come from a server (a Content-Disposition header, a URL) made safe to join to
// a folder. Stateless; any thread may call it.
#include <string>

// The last component of the name, without control characters, surrounding blanks or leading
// dots: never a separator, "..", a hidden name or an absolute path. Empty when nothing is left.
std::wstring PlainFileName(const std::wstring& name);
