#pragma once
// The Windows profile (INI file) functions, over our own INI engine (IniDocument). Sections and
// keys are matched without regard to case; values are read trimmed and without surrounding
// quotes; a file that starts with the UTF-16LE byte-order mark is read and written as UTF-16LE,
// any other as UTF-8. Every write replaces the file atomically. A file that is there but cannot be
// read reads as empty and is never written during the run; a file whose write failed is not
// written again during the run; either is reported once (unreadable_files.h). Relative paths are relative to the
// working directory. Thread-safe: calls of the process are serialised.
#include "platform/win32/core/types.h"

// Copies the value of the key (or the default, when the file, the section or the key is missing)
// into the buffer, cut to size - 1 characters; returns the number of characters copied. A null
// default is an empty one, and trailing blanks of the default are dropped. The section and the key
// must be given (listing sections or keys is not offered).
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer,
                               DWORD size, LPCWSTR file);

// The key's value read as a decimal number (leading blanks and a sign allowed, reading stops at
// the first other character, no digits give 0); the default when the key is missing or empty.
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR file);

// Sets the key to the value, creating the file, the section and the key as needed. A null value
// deletes the key; a null key deletes the whole section. FALSE when the section or the file is
// missing from the call, or the file cannot be read or written.
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);
