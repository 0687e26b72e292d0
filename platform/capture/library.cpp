#include "platform/capture/library.h"

#include <dlfcn.h>

#include <QString>

HMODULE LoadLibraryW(LPCWSTR fileName) {
  if (!fileName || !*fileName) return nullptr;  // the dynamic linker reads "" as the program itself
  // File names reach the dynamic linker in UTF-8.
  const QByteArray name = QString::fromWCharArray(fileName).toUtf8();
  return static_cast<HMODULE>(dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL));
}

BOOL FreeLibrary(HMODULE module) { return module && dlclose(module) == 0 ? TRUE : FALSE; }
