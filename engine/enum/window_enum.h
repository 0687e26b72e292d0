#pragma once
// The windows a user may record, and finding the live window a saved window source means.
// A saved source names its window by handle, class, title and executable path; when the handle
// no longer names that window, the best-matching live window is found by the other three.
//
// Threading: any thread; no shared state.
#include <string>
#include <vector>

#include "platform/win32/core/types.h"

class IRecSrcWindow;

struct CaptureWindowInfo {
  HWND handle;
  DWORD processId;
  std::wstring exePath;  // empty when the process cannot be opened
  std::wstring className;
  std::wstring title;
};

// Match ratings, lower is better.
inline constexpr int kMatchPerfect = 0;
inline constexpr int kMatchTitleDiffers = 1;
inline constexpr int kMatchExeDiffers = 4096;
inline constexpr int kMatchNone = 2147483647;

// Capturable top-level windows of other processes, topmost first.
std::vector<CaptureWindowInfo> EnumCaptureWindows();
// The first window, in Z order, with the lowest rating; null when none matches at all.
HWND FindCaptureWindow(const std::wstring& className, const std::wstring& title, const std::wstring& exePath);
HWND FindSourceWindow(IRecSrcWindow* source);

bool IsWindowCloaked(HWND hwnd);
bool IsCapturableWindow(HWND hwnd);
bool IsCandidateWindow(HWND hwnd);
bool IsApplicationFrameWindow(HWND hwnd);
HWND GetHostedAppWindow(HWND host);
// The next candidate window after `hwnd` in Z order, looking through application frame hosts.
HWND NextCandidateWindow(HWND hwnd, HWND& host, bool useFindWindowEx);
int WindowMatchRating(HWND hwnd, const std::wstring& className, const std::wstring& title, const std::wstring& exePath,
                      bool storeAppClass);
std::wstring GetWindowExePath(HWND hwnd);
std::wstring GetWindowTitleText(HWND hwnd);
std::wstring GetWindowClassText(HWND hwnd);
