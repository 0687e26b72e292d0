#include "engine/core/d3d_compiler.h"

#include <string>

#include "platform/win32/modules/library.h"

namespace {

constexpr wchar_t kD3DCompilerPrefix[] = L"D3DCompiler_";
constexpr wchar_t kD3DCompilerSuffix[] = L".dll";
constexpr int kD3DCompilerFirst = 30;
constexpr int kD3DCompilerLast = 99;

}  // namespace

bool HasD3DCompilerLibrary() {
  for (int n = kD3DCompilerFirst; n <= kD3DCompilerLast; ++n) {
    const std::wstring name = kD3DCompilerPrefix + std::to_wstring(n) + kD3DCompilerSuffix;
    if (HMODULE module = LoadLibraryW(name.c_str())) {
      FreeLibrary(module);
      return true;
    }
  }
  return false;
}
