#include "platform/capture/window_list_items.h"

#include <unistd.h>

#include <cstdint>

#include "platform/win32/shell/native_text.h"
#include "platform/win32/process/window_functions.h"
#include "platform/win32/windows/window_walk.h"

namespace {
constexpr int kTextUnits = 260;
}

std::vector<std::pair<std::string, std::string>> WindowListItems() {
  std::vector<std::pair<std::string, std::string>> items;
  const DWORD ownProcess = static_cast<DWORD>(getpid());
  for (HWND w : TopLevelWindows()) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process == ownProcess || !IsWindowVisible(w)) continue;
    wchar_t title[kTextUnits], className[kTextUnits];
    if (GetWindowTextW(w, title, kTextUnits) == 0) continue;
    GetClassNameW(w, className, kTextUnits);
    items.emplace_back("[" + NativeFromWide(className) + "] " + NativeFromWide(title),
                       std::to_string(reinterpret_cast<std::uintptr_t>(w)));
  }
  return items;
}
