#include "services/client/open_web_page.h"

#include "foundation/text/text_format.h"
#include "platform/win32/core/debug.h"
#include "platform/win32/process/shell_execute.h"
#include "platform/win32/process/show_commands.h"
#include "services/client/service_address.h"

namespace {
constexpr wchar_t kNotAWebPage[] = L"not an http or https address, not opened: %ls";
}  // namespace

bool OpenWebPage(HWND owner, const std::wstring& url) {
  if (url.empty()) return false;
  if (!IsWebAddress(url)) {
    OutputDebugStringW(FormatW(kNotAWebPage, url.c_str()).c_str());
    return false;
  }
  SHELLEXECUTEINFOW info{sizeof(SHELLEXECUTEINFOW), SEE_MASK_DEFAULT, owner, L"open", url.c_str(), nullptr,
                         nullptr, SW_SHOWNORMAL, nullptr, nullptr};
  return ShellExecuteExW(&info) != FALSE;
}
