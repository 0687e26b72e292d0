#include "engine/media/util/mc_paths.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <mutex>

#include "engine/media/util/mc_text.h"
#include "platform/win32/shell/find_files.h"
#include "platform/win32/shell/path_functions.h"

namespace {

constexpr wchar_t kSeparator = L'/';
constexpr wchar_t kConvertSuffix[] = L"_convert";

template <typename String>
String ExtensionOf(const String& path) {
  const auto dot = path.rfind('.');
  return dot == String::npos ? String() : path.substr(dot + 1);
}

template <typename String>
String StemOf(const String& path) {
  const auto slash = path.rfind('/');
  String name = slash == String::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  return dot == String::npos ? name : name.substr(0, dot);
}

std::wstring FolderPrefixOf(const std::wstring& path) {
  const auto slash = path.rfind(kSeparator);
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

void CreateEmptyFile(const std::wstring& path) {
  if (FILE* file = std::fopen(MCWideToUtf8(path).c_str(), "wb")) std::fclose(file);
}

}  // namespace

std::wstring MCGetFileExtW(const std::wstring& path) { return ExtensionOf(path); }

std::string MCGetFileExtA(const std::string& path) { return ExtensionOf(path); }

std::wstring MCGetFileStemW(const std::wstring& path) { return StemOf(path); }

std::string MCGetFileStemA(const std::string& path) { return StemOf(path); }

std::string MCGetFileDirA(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(0, slash);
}

std::int64_t MCGetFileSize(const std::wstring& path) {
  WIN32_FIND_DATAW data{};
  HANDLE search = FindFirstFileW(path.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return 0;
  FindClose(search);
  return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::wstring MCNextNumberText() {
  static std::atomic<long long> counter{0};
  return std::to_wstring(counter++);
}

std::wstring MCMakeUniqueName(bool withSuffix, const std::wstring& source) {
  static std::mutex searchMutex;
  const std::lock_guard<std::mutex> lock(searchMutex);
  const std::wstring base =
      FolderPrefixOf(source) + MCGetFileStemW(source) + (withSuffix ? kConvertSuffix : L"");
  const std::wstring ext = MCGetFileExtW(source);
  const std::wstring extension = ext.empty() ? ext : L"." + ext;
  std::wstring name = source;
  for (int attempt = 0; attempt < INT_MAX && PathFileExistsW(name.c_str()); ++attempt) {
    name = base + (attempt == 0 ? std::wstring() : std::to_wstring(attempt - 1)) + extension;
  }
  CreateEmptyFile(name);
  return name;
}
