#pragma once
// The toolkit's own texts (the buttons and labels of its file and folder pickers) in the
// interface's language, from the system's Qt translations ("qtbase", Debian's
// qt6-translations-l10n). Without them those dialogs speak English whatever the program says.
//
// Threading: user-interface thread, after the application object exists.
#include <string>

// The locale of the program's interface texts.
inline constexpr wchar_t kInterfaceLocale[] = L"zh_CN";

// Installs the toolkit's translations for `locale` ("zh_CN"); false when the system has none.
bool InstallToolkitTranslations(const std::wstring& locale);
