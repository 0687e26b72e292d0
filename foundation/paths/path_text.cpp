#include "foundation/paths/path_text.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "foundation/text/text_convert.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_utils.h"
#include "platform/win32/shell/files.h"
#include "platform/win32/shell/path_functions.h"

namespace {

constexpr wchar_t kUnknownOperation[] = L"未知路径操作类型,%d";
constexpr wchar_t kPathAppendNameError[] = L"PathAppendName->";

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// The path less one trailing separator (into `copy`) and its last '/', else its last '\'.
size_t LastSeparatorOf(const std::wstring& path, std::wstring& copy) {
  copy = path;
  if (copy.size() >= 2 && IsSeparator(copy.back())) copy.pop_back();
  const size_t slash = copy.find_last_of(L'/');
  return slash != std::wstring::npos ? slash : copy.find_last_of(L'\\');
}

// The working directory when the process started, which PathAppendName resolves against.
const std::filesystem::path& InitialPath() {
  static const std::filesystem::path initial = std::filesystem::current_path();
  return initial;
}
// Taken during start-up, before anything can change the working directory.
[[maybe_unused]] const auto& g_initialPath = InitialPath();

}  // namespace

void NormalizePath(std::wstring& path) { std::replace(path.begin(), path.end(), L'\\', L'/'); }

std::wstring ToForwardSlashes(const std::wstring& path) {
  std::wstring out = path;
  const size_t keep = (out.size() >= 3 && out[0] == L'\\' && out[1] == L'\\') ? 2 : 0;
  std::replace(out.begin() + static_cast<std::ptrdiff_t>(keep), out.end(), L'\\', L'/');
  return out;
}

std::wstring StripTrailingSeparator(std::wstring& path) {
  if (!path.empty() && IsSeparator(path.back())) path.pop_back();
  return path;
}

void CanonicalPath(std::wstring& path) {
  NormalizePath(path);
  StripTrailingSeparator(path);
}

std::wstring CanonicalPathCopy(const std::wstring& path) {
  std::wstring copy = path;
  CanonicalPath(copy);
  return copy;
}

void AppendSlash(std::wstring& path) {
  if (!path.empty() && !IsSeparator(path.back())) path += L'/';
}

void EnsureTrailingSeparator(std::wstring& path) {
  AppendSlash(path);
  NormalizePath(path);
}

bool GetFullPath(const wchar_t* path, std::wstring& out) {
  out.clear();
  if (!path) return false;
  wchar_t buffer[MAX_PATH] = {};
  const DWORD n = GetFullPathNameW(path, MAX_PATH, buffer, nullptr);
  if (n > 0 && n < MAX_PATH) out = buffer;
  return true;
}

bool FileExists(const std::wstring& path) { return PathFileExistsW(path.c_str()); }
bool IsDirectory(const std::wstring& path) { return PathIsDirectoryW(path.c_str()); }

std::wstring FileNameOf(const std::wstring& path) {
  std::wstring copy = path;
  PathStripPathW(copy.data());
  return copy.c_str();
}

std::wstring ExtensionOf(const std::wstring& path) {
  std::wstring copy = path;
  return PathFindExtensionW(copy.data());
}

std::wstring DirOfPath(const std::wstring& path) {
  if (path == L"/") return path;
  std::wstring copy = path;
  PathRemoveFileSpecW(copy.data());
  return copy.c_str();
}

std::wstring GetFileDir(const std::wstring& path) {
  std::wstring copy = path;
  NormalizePath(copy);
  if (copy == L"/" || IsDirectory(copy)) return copy;
  std::wstring cut = copy;
  PathRemoveFileSpecW(cut.data());
  cut = cut.c_str();
  if (cut == copy) return L"";
  EnsureTrailingSeparator(cut);
  return cut;
}

bool GetParentDir(const std::wstring& path, std::wstring& out) {
  std::wstring copy;
  const size_t at = LastSeparatorOf(path, copy);
  out = at == std::wstring::npos ? L"" : copy.substr(0, at + 1);
  return !out.empty();
}

bool GetLastPathComponent(const std::wstring& path, std::wstring& out) {
  std::wstring copy;
  const size_t at = LastSeparatorOf(path, copy);
  out.clear();
  if (at == std::wstring::npos || at + 1 == copy.size()) return false;
  out = copy.substr(at + 1);
  return true;
}

bool SplitPath(const std::wstring& path, std::wstring& drive, std::wstring& dir, std::wstring& name,
               std::wstring& ext, std::wstring& lastDir, std::wstring& folder) {
  drive.clear();
  dir.clear();
  name.clear();
  ext.clear();
  lastDir.clear();
  folder.clear();
  std::wstring full;
  GetFullPath(path.c_str(), full);
  NormalizePath(full);
  if (full.empty()) return false;
  if (IsDirectory(full)) EnsureTrailingSeparator(full);
  const size_t slash = full.find_last_of(L'/');
  const std::wstring leaf = slash == std::wstring::npos ? full : full.substr(slash + 1);
  dir = slash == std::wstring::npos ? L"" : full.substr(0, slash + 1);
  if (!dir.empty() && dir[0] == L'/') {
    drive = L"/";
    dir.erase(0, dir.find_first_not_of(L'/') == std::wstring::npos ? dir.size() : dir.find_first_not_of(L'/'));
  }
  const size_t dot = leaf.find_last_of(L'.');
  name = dot == std::wstring::npos ? leaf : leaf.substr(0, dot);
  ext = dot == std::wstring::npos ? L"" : leaf.substr(dot);
  std::vector<std::wstring> pieces;
  SplitText(dir, L"/", pieces, true);
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    if (!it->empty()) {
      lastDir = *it;
      break;
    }
  }
  folder = drive + dir;
  return true;
}

std::wstring ReplaceExtension(const std::wstring& path, const std::wstring& newExt) {
  std::wstring drive, dir, name, ext, lastDir, folder;
  if (!SplitPath(path, drive, dir, name, ext, lastDir, folder)) return L"";
  return folder + name + newExt;
}

bool PathAppendName(const std::wstring& text, int operation, const std::wstring& path, std::wstring& out) {
  out.clear();
  try {
    std::wstring trimmed = path;
    while (!trimmed.empty() && trimmed.back() == L'\\') trimmed.pop_back();
    while (!trimmed.empty() && trimmed.back() == L'/') trimmed.pop_back();
    NormalizePath(trimmed);
    const std::filesystem::path full = std::filesystem::absolute(InitialPath() / WideToUtf8Str(trimmed));
    const std::wstring stem = Utf8ToWideStr(full.stem().string());
    std::wstring leaf;
    switch (operation) {
      case kPathPrefix: leaf = text + stem; break;
      case kPathSuffix: leaf = stem + text; break;
      case kPathBoth: leaf = text + stem + text; break;
      default: throw std::runtime_error(WideToUtf8Str(FormatW(kUnknownOperation, operation)));
    }
    out = Utf8ToWideStr((full.parent_path() / WideToUtf8Str(leaf)).string() + full.extension().string());
    NormalizePath(out);
    return true;
  } catch (const std::exception& e) {
    out = kPathAppendNameError + ExceptionText(e);
    return false;
  }
}
