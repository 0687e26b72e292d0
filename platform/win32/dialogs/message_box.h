#pragma once
// The system message box, with Win32's flags and results, shown as a Qt message box.
//
// Threading: any thread may call. On the user-interface thread the box runs its own modal loop;
// from another thread the call is handed to the user-interface thread and blocks until the box is
// answered there. Without a Qt widget application there is nobody to ask: the caption and the
// text go to standard error and the answer is IDOK.
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/core/types.h"

// Buttons (the low four bits).
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;

// Icons.
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x000000F0;

// Default button.
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_DEFMASK = 0x00000F00;

// Results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The owner window is not used: every box is application-modal. A null caption reads "Error".
// Closing the box without a button answers IDCANCEL. A text with markup shows as rich text (so
// only the program's own texts may have it); the box itself never opens its links.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// The same for text from outside (a server's reply, a file's content): shown exactly as written,
// never as markup, so it can neither load a local file as a picture nor offer a link.
int MessageBoxPlainW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// The same with web addresses under the text, each a link on a line of its own (its characters
// shown as they stand, never read as markup); a click hands the address to `openLink`, on the
// user-interface thread. The caller chooses which addresses may be offered.
using MessageBoxLinkHandler = std::function<void(const std::wstring& url)>;
int MessageBoxPlainWithLinksW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, std::vector<std::wstring> links,
                              MessageBoxLinkHandler openLink);
// The same with UTF-8 texts (the "ANSI" code page of this system).
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
