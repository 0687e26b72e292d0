#pragma once
// Bringing windows forward, waiting for them, placing them and reading their texts; the calls run
// on the calling thread and keep no state.
#include <string>

#include "foundation/process/CopyDataCmd.h"
#include "platform/win32/process/window_functions.h"

inline constexpr std::size_t kCopyDataRecordSize = sizeof(CopyDataCmd);

// Shows (and restores) the window and asks for it to become the foreground window.
BOOL ForceForegroundWindow(HWND hwnd);
// Always true; does nothing for a handle that names no window.
bool ShowAndSwitchToWindow(HWND hwnd);
// Empty texts match any window.
HWND FindWindowByTexts(const std::wstring& className, const std::wstring& title);
// Looks every 100 ms until the window exists or the timeout passed (one look with 0).
HWND WaitForWindow(const std::wstring& title, const std::wstring& className, DWORD timeoutMs);
bool WaitAndActivate(const std::wstring& title, const std::wstring& className, DWORD timeoutMs);
BOOL ActivateAndPlace(HWND hwnd, HWND insertAfter);
// Restores, shows, activates and stacks the window; with a timeout, waits until it is the
// foreground window (true), the timeout passed or *cancel became 1 (false).
bool ActivateAfter(HWND insertAfter, HWND hwnd, DWORD timeoutMs, const volatile BYTE* cancel);
void MinimizeAndHide(HWND hwnd);
HWND SetParentIfDifferent(HWND hwnd, HWND parent);
// Centres the window over the reference window; always true.
bool CenterWindowOver(HWND reference, HWND hwnd, bool async);
// At most 259 characters; empty for a null window. The A forms are in the OEM code page.
std::wstring GetWindowTextStr(HWND hwnd);
std::wstring GetClassNameStr(HWND hwnd);
std::string GetWindowTextStrA(HWND hwnd);
std::string GetClassNameStrA(HWND hwnd);
// Empty when the window does not answer in time.
std::wstring GetWindowTextTimeout(HWND hwnd, UINT timeoutMs);
// A CopyDataCmd as WM_COPYDATA carries it: dwData 0 and kCopyDataRecordSize bytes.
void MakeCopyData(COPYDATASTRUCT& data, void* record);
bool SendCopyData(void* record, HWND hwnd);
