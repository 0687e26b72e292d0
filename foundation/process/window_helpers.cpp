#include "foundation/process/window_helpers.h"

#include "foundation/text/text_convert.h"
#include "platform/win32/core/threads.h"
#include "platform/win32/core/windows.h"

namespace {

constexpr int kTextBuffer = 260;
constexpr DWORD kWindowPollMs = 100;
// The original polled without any pause; a short one keeps a processor free while waiting.
constexpr DWORD kForegroundPollMs = 10;

}  // namespace

BOOL ForceForegroundWindow(HWND hwnd) {
  ShowWindow(hwnd, SW_SHOW);
  if (IsIconic(hwnd)) {
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    ShowWindow(hwnd, SW_RESTORE);  // other programs' windows take no messages from us
  }
  // X11 has no per-thread input state to attach to: the window manager decides on the request.
  return SetForegroundWindow(hwnd);
}

bool ShowAndSwitchToWindow(HWND hwnd) {
  if (IsWindow(hwnd)) {
    ShowWindow(hwnd, SW_SHOW);
    SwitchToThisWindow(hwnd, TRUE);
  }
  return true;
}

HWND FindWindowByTexts(const std::wstring& className, const std::wstring& title) {
  return FindWindowW(className.empty() ? nullptr : className.c_str(), title.empty() ? nullptr : title.c_str());
}

HWND WaitForWindow(const std::wstring& title, const std::wstring& className, DWORD timeoutMs) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    if (HWND found = FindWindowW(className.c_str(), title.c_str())) return found;
    if (GetTickCount64() - start >= timeoutMs) return nullptr;
    Sleep(kWindowPollMs);
  }
}

bool WaitAndActivate(const std::wstring& title, const std::wstring& className, DWORD timeoutMs) {
  HWND found = WaitForWindow(title, className, timeoutMs);
  return found && ForceForegroundWindow(found);
}

BOOL ActivateAndPlace(HWND hwnd, HWND insertAfter) {
  ForceForegroundWindow(hwnd);
  return SetWindowPos(hwnd, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool ActivateAfter(HWND insertAfter, HWND hwnd, DWORD timeoutMs, const volatile BYTE* cancel) {
  ShowWindow(hwnd, SW_RESTORE);
  ShowWindow(hwnd, SW_SHOW);
  ForceForegroundWindow(hwnd);
  SetWindowPos(hwnd, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (timeoutMs == 0) return GetForegroundWindow() == hwnd;
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    if (GetForegroundWindow() == hwnd) return true;
    if (GetTickCount64() - start >= timeoutMs || (cancel && *cancel == 1)) return false;
    Sleep(kForegroundPollMs);
    // On X11 a focus request made before the window was viewable is dropped: ask again.
    ForceForegroundWindow(hwnd);
  }
}

void MinimizeAndHide(HWND hwnd) {
  ShowWindow(hwnd, SW_MINIMIZE);
  ShowWindow(hwnd, SW_HIDE);
}

HWND SetParentIfDifferent(HWND hwnd, HWND parent) {
  if (GetParent(hwnd) == parent) return parent;
  return SetParent(hwnd, parent);
}

bool CenterWindowOver(HWND reference, HWND hwnd, bool async) {
  RECT r{}, w{};
  GetWindowRect(reference, &r);
  GetWindowRect(hwnd, &w);
  const int width = w.right - w.left, height = w.bottom - w.top;
  const int x = r.left + (r.right - r.left) / 2 - width / 2;
  const int y = r.top + (r.bottom - r.top) / 2 - height / 2;
  if (async) SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_ASYNCWINDOWPOS);
  else MoveWindow(hwnd, x, y, width, height, TRUE);
  return true;
}

std::wstring GetWindowTextStr(HWND hwnd) {
  if (!hwnd) return L"";
  wchar_t text[kTextBuffer] = {};
  GetWindowTextW(hwnd, text, kTextBuffer);
  return text;
}

std::wstring GetClassNameStr(HWND hwnd) {
  if (!hwnd) return L"";
  wchar_t text[kTextBuffer] = {};
  GetClassNameW(hwnd, text, kTextBuffer);
  return text;
}

std::string GetWindowTextStrA(HWND hwnd) { return OemStr(GetWindowTextStr(hwnd)); }
std::string GetClassNameStrA(HWND hwnd) { return OemStr(GetClassNameStr(hwnd)); }

std::wstring GetWindowTextTimeout(HWND hwnd, UINT timeoutMs) {
  wchar_t text[kTextBuffer] = {};
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, kTextBuffer, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, timeoutMs,
                           &result))
    return L"";
  return text;
}

void MakeCopyData(COPYDATASTRUCT& data, void* record) {
  data.dwData = 0;
  data.cbData = static_cast<DWORD>(kCopyDataRecordSize);
  data.lpData = record;
}

bool SendCopyData(void* record, HWND hwnd) {
  if (!hwnd) return false;
  COPYDATASTRUCT data{};
  MakeCopyData(data, record);
  return SendMessageW(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)) != 0;
}
