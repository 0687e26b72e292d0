#pragma once
// Translation files from the program's resources: the first becomes the current language, the
// second is installed beside it (its texts serve where the first has none).
//
// Threading: user-interface thread only.
#include <string>

// Installs the translator of each document that holds a "language" element: the first through the
// application's resources, the second also through the program's own compiled-in resources. The
// first one's name becomes the current language. True only when both were installed; a missing
// second document leaves the first installed.
bool LoadLanguageXml(const std::wstring& name1, const std::wstring& type1, const std::wstring& name2,
                     const std::wstring& type2);
