#include "app/paths/app_folders.h"

#include "foundation/folders/CSysSpecialFolder.h"
#include "foundation/paths/dir_create.h"
#include "foundation/paths/path_folders.h"
#include "foundation/paths/path_text.h"
#include "platform/win32/folders/data_folder.h"
#include "platform/win32/shell/native_text.h"

namespace {

constexpr wchar_t kVideosFallback[] = L"Videos/";

std::wstring SubFolder(const wchar_t* name) { return GetAppDataDir() + name + L"/"; }

}  // namespace

std::wstring GetAppFolder() {
  std::wstring folder;
  if (!GetModuleDir(folder)) return {};
  return StripTrailingSeparator(folder);
}

std::wstring GetMyVideosFolder() {
  const CSysSpecialFolder folders;
  const std::wstring videos = folders.GetVideosFolder();
  if (!videos.empty()) return videos;
  const std::wstring home = folders.GetProfileFolder();
  return home.empty() ? home : home + kVideosFallback;
}

std::wstring GetAppDataDir() { return WideFromNative(DataFolderPath().string()) + L"/"; }
std::wstring GetTempFolder() { return SubFolder(L"temp"); }
std::wstring GetWatermarkFolder() { return SubFolder(L"watermark"); }
std::wstring GetCookieFolder() { return SubFolder(L"cookie"); }
std::wstring GetLogFolder() { return SubFolder(L"log"); }

void EnsureAppFolders() {
  for (const std::wstring& folder : {GetAppDataDir(), GetTempFolder(), GetWatermarkFolder(), GetCookieFolder()}) {
    if (!FileExists(folder)) CreateDirectories(folder);
  }
}

bool CreateDirectories(const std::wstring& path) { return CreateDirChain(path); }
