#pragma once
// Font faces as the program stores them (font records hold at most 31 characters of a face) and
// the installed families they stand for, asked of fontconfig.
//
// Threading: any thread (fontconfig's configuration is loaded once, under its own lock).
#include <string>
#include <vector>

// The installed families, sorted, each once.
std::vector<std::wstring> InstalledFontFamilies();
// The installed family fontconfig chooses for `face`: the face itself when installed, else the
// best family that can show the face's own characters (a Chinese name gets a Chinese font).
// Empty when fontconfig has no font at all.
std::wstring MatchFontFamily(const std::wstring& face);
// A face cut to a font record's 31 characters stands for the installed family it begins; any
// other face is returned as it is.
std::wstring ResolveStoredFace(const std::wstring& face);
