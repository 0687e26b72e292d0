#pragma once
// Reads a text value of the INI file's current section at its full length. The plain text read of
// the INI base stops at 259 characters, which would silently cut a long output folder or device
// name and send recordings elsewhere.
//
// Threading: as the INI base.
#include <string>

#include "foundation/ini/CFileIni.h"

// The whole value; the default when the key is missing or empty.
std::wstring GetWholeString(const CFileIni& ini, const std::wstring& key, const std::wstring& defaultValue);
