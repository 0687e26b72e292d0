#pragma once
// The program's version and the one comparison of version texts that the update check and the
// bottom bar share. Stateless; any thread.
#include <string>

inline constexpr wchar_t kProgramVersion[] = L"4.0.4";
inline constexpr wchar_t kProductName[] = L"Velmaris(联运版)";

// The version record's digit form of a version: its digits alone ("4.0.4" → "404").
std::wstring VersionDigits(const std::wstring& version);
// Dot-separated fields compared as whole numbers (each field's leading digits; a missing field is
// 0), so "2.0.9" < "2.0.10", "404" < "1000" and "0404" == "404". -1, 0 or 1.
int CompareVersions(const std::wstring& a, const std::wstring& b);
// Whether `newest` names a later version than `local`; a text without any digit never does.
bool IsNewerVersion(const std::wstring& newest, const std::wstring& local);
