#include "services/webdlg/web_address_open.h"

#include "platform/win32/core/debug.h"
#include "platform/win32/process/shell_execute.h"
#include "platform/win32/process/show_commands.h"
#include "services/client/service_address.h"

namespace {
constexpr wchar_t kRefusedLine[] = L"Err: a page asked to open what is not a web address\r\n";
}  // namespace

bool OpenWebAddress(HWND owner, const std::wstring& address) {
  if (!IsWebAddress(address)) {
    OutputDebugStringW(kRefusedLine);
    return false;
  }
  SHELLEXECUTEINFOW info{sizeof(SHELLEXECUTEINFOW), SEE_MASK_DEFAULT, owner, L"open", address.c_str(), nullptr,
                         nullptr, SW_SHOWNORMAL, nullptr, nullptr};
  return ShellExecuteExW(&info) != FALSE;
}
