#include "engine/enum/window_enum.h"

#include "engine/sources/IRecSrcWindow.h"
#include "foundation/text/text_convert.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"
#include "platform/win32/windows/process_image.h"
#include "platform/win32/windows/window_walk.h"

namespace {

constexpr int kTextUnits = 260;
constexpr wchar_t kApplicationFrameClass[] = L"ApplicationFrameWindow";
constexpr wchar_t kStoreAppClass[] = L"Windows.UI.Core.CoreWindow";

std::wstring ReadText(HWND hwnd, int (*read)(HWND, LPWSTR, int)) {
  wchar_t text[kTextUnits] = {};
  read(hwnd, text, kTextUnits);
  return text;
}

int ReadRealClass(HWND hwnd, LPWSTR text, int count) {
  return static_cast<int>(RealGetWindowClassW(hwnd, text, static_cast<UINT>(count)));
}

DWORD ProcessOf(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

std::wstring ExePathOf(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) return L"";
  wchar_t path[kTextUnits] = {};
  GetModuleFileNameExW(process, nullptr, path, kTextUnits);
  CloseHandle(process);
  return path;
}

// A minimised window counts as shown, as it does where windows stay mapped while minimised; on X11
// the window manager unmaps it.
bool ShownOrMinimised(HWND hwnd) { return IsWindowVisible(hwnd) || IsIconic(hwnd); }

bool HasStyle(HWND hwnd, int index, LONG bits) { return (GetForeignWindowLongW(hwnd, index) & bits) != 0; }

HWND StepFrom(HWND hwnd, bool useFindWindowEx) {
  return useFindWindowEx ? FindWindowExW(GetDesktopWindow(), hwnd, nullptr, nullptr) : GetWindow(hwnd, GW_HWNDNEXT);
}

}  // namespace

bool IsWindowCloaked(HWND hwnd) {
  DWORD cloaked = 0;
  return DwmGetWindowAttribute(hwnd, DWMWA_CLOAKED, &cloaked, sizeof(cloaked)) == S_OK && cloaked != 0;
}

bool IsCapturableWindow(HWND hwnd) {
  if (!IsWindowVisible(hwnd) || IsIconic(hwnd) || IsWindowCloaked(hwnd)) return false;
  if (HasStyle(hwnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW) || HasStyle(hwnd, GWL_STYLE, WS_CHILD)) return false;
  RECT client{};
  GetClientRect(hwnd, &client);
  return client.right != 0 && client.bottom != 0;
}

bool IsCandidateWindow(HWND hwnd) {
  return ShownOrMinimised(hwnd) && !HasStyle(hwnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW) && !HasStyle(hwnd, GWL_STYLE, WS_CHILD);
}

bool IsApplicationFrameWindow(HWND hwnd) {
  wchar_t name[kTextUnits] = {};
  return GetClassNameW(hwnd, name, kTextUnits) > 0 && std::wstring(name) == kApplicationFrameClass;
}

HWND GetHostedAppWindow(HWND host) {
  const DWORD hostProcess = ProcessOf(host);
  for (HWND child = FindWindowExW(host, nullptr, nullptr, nullptr); child;
       child = FindWindowExW(host, child, nullptr, nullptr))
    if (ProcessOf(child) != hostProcess) return child;
  return nullptr;
}

HWND NextCandidateWindow(HWND hwnd, HWND& host, bool useFindWindowEx) {
  if (host) {
    hwnd = host;
    host = nullptr;
  }
  do {
    hwnd = StepFrom(hwnd, useFindWindowEx);
  } while (hwnd && !IsCandidateWindow(hwnd));
  if (hwnd && IsApplicationFrameWindow(hwnd)) {
    if (HWND hosted = GetHostedAppWindow(hwnd)) {
      host = hwnd;
      return hosted;
    }
  }
  return hwnd;
}

std::vector<CaptureWindowInfo> EnumCaptureWindows() {
  std::vector<CaptureWindowInfo> windows;
  const DWORD ownProcess = GetCurrentProcessId();
  // Read at once: a walk from window to window ends early at a window that goes meanwhile.
  for (HWND w : TopLevelWindows()) {
    const DWORD pid = ProcessOf(w);
    if (pid == ownProcess) continue;
    CaptureWindowInfo info{w, pid, ExePathOf(pid), ReadText(w, ReadRealClass), ReadText(w, GetWindowTextW)};
    if (IsCapturableWindow(w)) windows.push_back(std::move(info));
  }
  return windows;
}

int WindowMatchRating(HWND hwnd, const std::wstring& className, const std::wstring& title, const std::wstring& exePath,
                      bool storeAppClass) {
  const std::wstring exe = GetWindowExePath(hwnd);
  if (exe.empty()) return kMatchNone;
  const std::wstring c = ReadText(hwnd, GetClassNameW);
  const std::wstring t = ReadText(hwnd, GetWindowTextW);
  const int titleDifference = t == title ? 0 : 1;
  if (storeAppClass) return titleDifference == 0 ? kMatchPerfect : kMatchNone;
  if (c != className) return kMatchNone;
  return titleDifference + (exe == exePath ? 0 : kMatchExeDiffers);
}

HWND FindCaptureWindow(const std::wstring& className, const std::wstring& title, const std::wstring& exePath) {
  HWND host = nullptr;
  HWND w = FindWindowExW(GetDesktopWindow(), nullptr, nullptr, nullptr);
  bool useFindWindowEx = w != nullptr;
  if (!w) w = GetWindow(GetDesktopWindow(), GW_CHILD);
  if (w && !IsCandidateWindow(w)) {
    w = NextCandidateWindow(w, host, useFindWindowEx);
    if (!w && useFindWindowEx) {
      useFindWindowEx = false;
      w = GetWindow(GetDesktopWindow(), GW_CHILD);
      if (w && !IsCandidateWindow(w)) w = NextCandidateWindow(w, host, useFindWindowEx);
    }
  }
  if (w && IsApplicationFrameWindow(w)) {
    if (HWND hosted = GetHostedAppWindow(w)) {
      host = w;
      w = hosted;
    }
  }
  const bool storeAppClass = className == kStoreAppClass;
  HWND best = nullptr;
  int bestRating = kMatchNone;
  while (w) {
    const int r = WindowMatchRating(w, className, title, exePath, storeAppClass);
    if (r < bestRating) {
      if (r == kMatchPerfect) return w;
      best = w;
      bestRating = r;
    }
    w = NextCandidateWindow(w, host, useFindWindowEx);
  }
  return best;
}

HWND FindSourceWindow(IRecSrcWindow* source) {
  if (!source) return nullptr;
  const std::wstring className = Utf8ToWideStr(source->GetWindowClass());
  const std::wstring title = Utf8ToWideStr(source->GetWindowTitle());
  const std::wstring exePath = Utf8ToWideStr(source->GetWindowExe());
  const HWND saved = source->GetWindowHost();
  // A window id may have been given to another program's window since: trust the saved handle
  // only while its window is still of the saved class.
  if (IsWindow(saved) && (className.empty() || GetWindowClassText(saved) == className)) return saved;
  return FindCaptureWindow(className, title, exePath);
}

std::wstring GetWindowExePath(HWND hwnd) { return ExePathOf(ProcessOf(hwnd)); }
std::wstring GetWindowTitleText(HWND hwnd) { return ReadText(hwnd, GetWindowTextW); }
std::wstring GetWindowClassText(HWND hwnd) { return ReadText(hwnd, GetClassNameW); }
