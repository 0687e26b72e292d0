#include "app/system/autostart.h"

#include <string>

#include "foundation/paths/path_folders.h"
#include "foundation/system/run_at_startup.h"

namespace {

constexpr wchar_t kRunValueName[] = L"Velmaris(联运版)";

}  // namespace

bool IsAutoStartEnabled() { return IsRunAtStartup(kRunValueName); }

bool SetAutoStart(bool on) {
  if (IsAutoStartEnabled() == on) return true;
  std::wstring executable;
  if (on && !GetModuleFilePath(executable)) return false;
  return SetRunAtStartup(on, kRunValueName, L"\"" + executable + L"\"");
}
