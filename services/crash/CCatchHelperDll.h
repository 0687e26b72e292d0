#pragma once
// The loader of the crash catcher module: its handle, its export and the interface the export
// returned, all null while nothing is loaded. A step that fails says so in a message box and
// leaves the fields obtained so far.
//
// Threading: the user-interface thread (the boxes are modal there).
#include <string>

#include "platform/vendor/catchhelper/dump_catch.h"
#include "platform/win32/core/types.h"

class CCatchHelperDll {
 public:
  // Loads at once. Tests name another module of the program folder.
  explicit CCatchHelperDll(std::wstring moduleName = kDumpCatchModuleName);
  // Frees nothing: the catcher stays loaded until the process ends.
  virtual ~CCatchHelperDll() = default;

  // Frees the module when loaded and clears the fields; true.
  virtual bool Release();
  // Unloads, then loads afresh; true when an interface was obtained.
  virtual bool Load();
  // True when nothing is loaded; otherwise frees the module, clears every field (the interface
  // lived in the module) and answers whether the module was freed.
  virtual bool FreeModule();
  // Forgets the fields without freeing anything.
  virtual void ResetFields();
  virtual void Unload();

  IBLLDumpCatchMgrExport* GetInterface() const { return m_interface; }

 private:
  bool LoadModule();

  std::wstring m_moduleName;
  HMODULE m_module = nullptr;
  GetDumpCatchMgrExportFn m_export = nullptr;
  IBLLDumpCatchMgrExport* m_interface = nullptr;
};
