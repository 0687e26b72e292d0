#include "app/helpers/path_pieces.h"

#include "foundation/paths/path_text.h"
#include "foundation/regex/CRegEx.h"

std::wstring GetFolderOfPath(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? path : path.substr(0, slash + 1);
}

std::wstring GetFileTitleOfPath(const std::wstring& path, bool keepExtension) {
  const std::wstring name = FileNameOf(path);
  if (keepExtension) return name;
  const size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring GetFileExtension(const std::wstring& path) {
  const std::wstring extension = ExtensionOf(path);
  return extension.empty() ? extension : extension.substr(1);
}

std::wstring InitFileNameRegex() { return LR"([\\/:*?"<>|])"; }

bool HasRefusedFileNameCharacter(const std::wstring& name) {
  if (name.empty()) return false;
  CRegExW regex;
  CRegExW::Groups match;
  return regex.fetch(match, InitFileNameRegex(), name);
}
