#include "services/crash/CCatchHelperDll.h"

#include <utility>

#include "platform/win32/dialogs/message_box.h"
#include "platform/win32/modules/library.h"

namespace {

constexpr wchar_t kLoadFailedTitle[] = L"提示";
constexpr wchar_t kNoModuleText[] = L"无法加载DLL,";
constexpr wchar_t kNoExportText[] = L"无法获取导出函数,";
constexpr wchar_t kNullExportText[] = L"函数返回空,";

void TellLoadFailure(const std::wstring& text) { MessageBoxW(nullptr, text.c_str(), kLoadFailedTitle, MB_OK); }

std::wstring ExportName() {
  const std::string name = kDumpCatchExportName;
  return std::wstring(name.begin(), name.end());
}

}  // namespace

CCatchHelperDll::CCatchHelperDll(std::wstring moduleName) : m_moduleName(std::move(moduleName)) { LoadModule(); }

bool CCatchHelperDll::Release() {
  Unload();
  return true;
}

bool CCatchHelperDll::Load() {
  Unload();
  return LoadModule();
}

bool CCatchHelperDll::FreeModule() {
  if (!m_module) return true;
  const BOOL freed = FreeLibrary(m_module);
  ResetFields();
  return freed != FALSE;
}

void CCatchHelperDll::ResetFields() {
  m_module = nullptr;
  m_export = nullptr;
  m_interface = nullptr;
}

void CCatchHelperDll::Unload() {
  if (m_module) FreeLibrary(m_module);
  ResetFields();
}

bool CCatchHelperDll::LoadModule() {
  m_module = LoadLibraryW(m_moduleName.c_str());
  if (!m_module) {
    TellLoadFailure(kNoModuleText + m_moduleName);
    return false;
  }
  m_export = reinterpret_cast<GetDumpCatchMgrExportFn>(GetProcAddress(m_module, kDumpCatchExportName));
  if (!m_export) {
    TellLoadFailure(kNoExportText + ExportName());
    return false;
  }
  m_interface = m_export();
  if (!m_interface) {
    TellLoadFailure(kNullExportText + ExportName());
    return false;
  }
  return true;
}
