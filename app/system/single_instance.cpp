#include "app/system/single_instance.h"

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/named_mutex.h"
#include "platform/win32/shell/last_error.h"

namespace {

constexpr wchar_t kInstanceMutexName[] = L"VelmarisKorbLy.exe";
constexpr wchar_t kMainWindowClass[] = L"ClsVelmarisKorbLy";
constexpr wchar_t kMainWindowTitle[] = L"Velmaris(联运版)";

}  // namespace

bool ActivateRunningInstance() {
  // Never closed: holding it is what tells later instances that this one runs.
  CreateMutexW(nullptr, FALSE, kInstanceMutexName);
  if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
  if (HWND mainWindow = FindWindowW(kMainWindowClass, kMainWindowTitle)) ShowAndSwitchToWindow(mainWindow);
  return true;
}
