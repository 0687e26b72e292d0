#include "platform/win32/modules/library.h"

#include <dlfcn.h>

#include <cwctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/win32/shell/native_text.h"

namespace {

constexpr wchar_t kProgramModuleSuffix[] = L".dll";
constexpr char kSharedObjectSuffix[] = ".so";

bool NamesProgramModule(const std::wstring& name) {
  const std::wstring suffix = kProgramModuleSuffix;
  if (name.size() <= suffix.size()) return false;
  std::wstring tail = name.substr(name.size() - suffix.size());
  for (wchar_t& c : tail) c = static_cast<wchar_t>(towlower(c));
  return tail == suffix;
}

// Empty when the program's own file cannot be found: then no program module loads.
std::string ProgramModulePath(const std::wstring& name) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::wstring stem = name.substr(0, name.size() - std::wstring(kProgramModuleSuffix).size());
  // A stem holding a folder would leave the program folder.
  if (stem.find(L'/') != std::wstring::npos || stem.find(L'\\') != std::wstring::npos) return {};
  return (program.parent_path() / (NativeFromWide(stem) + kSharedObjectSuffix)).string();
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR fileName) {
  if (!fileName || !*fileName) return nullptr;  // the dynamic linker reads "" as the program itself
  const std::wstring name = fileName;
  const std::string path = NamesProgramModule(name) ? ProgramModulePath(name) : NativeFromWide(name);
  if (path.empty()) return nullptr;
  return static_cast<HMODULE>(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
}

BOOL FreeLibrary(HMODULE module) { return module && dlclose(module) == 0 ? TRUE : FALSE; }

FARPROC GetProcAddress(HMODULE module, const char* name) {
  if (!module || !name) return nullptr;
  return dlsym(module, name);
}
