#include "services/webdlg/wke_page_functions.h"

#include <cstring>
#include <cwchar>

#include "platform/win32/clipboard/clipboard.h"
#include "platform/win32/core/debug.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"
#include "services/client/open_web_page.h"
#include "services/client/trusted_origin.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

namespace {

constexpr char kCopyTextData[] = "jsCopyTextData";
constexpr char kCommonTipDlg[] = "jsCommonTipDlg";
constexpr char kAboutDlgNotify[] = "jsAboutDlgNotify";
constexpr char kFeedbackClose[] = "fb_close";
constexpr char kOpenUrl[] = "fb_OpenUrl";
constexpr int kAboutClose = -1;
constexpr int kAboutOpen = 2;
constexpr int kPageClose = -1;
constexpr wchar_t kUntrustedLine[] = L"Err: a page function was called from an untrusted origin\r\n";

void CopyToClipboard(const wchar_t* text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  const size_t bytes = std::wcslen(text) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes + sizeof(wchar_t));
  if (void* target = GlobalLock(memory)) {
    std::memset(target, 0, bytes + sizeof(wchar_t));
    std::memcpy(target, text, bytes);
    GlobalUnlock(memory);
    if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  }
  CloseClipboard();
}

void PostPageCode(HWND dialog, int code) {
  PostMessageW(dialog, WM_WKEDLG_PAGE_CODE, static_cast<WPARAM>(static_cast<LONG_PTR>(code)), 0);
}

}  // namespace

HWND PageCallingDialog(jsExecState es, void* dialog) {
  const SOUI::SWkeWebkit* control = SOUI::SWkeWebkit::FromWebView(jsGetWebView(es));
  HWND own = static_cast<HWND>(dialog);
  if (!control || control->GetHostHwnd() != own || !IsWindow(own)) return nullptr;
  if (!IsTrustedPageOrigin(jsGetOrigin(es))) {
    OutputDebugStringW(kUntrustedLine);
    return nullptr;
  }
  return own;
}

jsValue JsCopyTextData(jsExecState es, void* dialog) {
  if (PageCallingDialog(es, dialog)) CopyToClipboard(jsToStringW(es, jsArg(es, 0)));
  return jsUndefined();
}

jsValue JsCommonTipDlg(jsExecState es, void* dialog) {
  if (HWND own = PageCallingDialog(es, dialog)) PostMessageW(own, WM_CLOSE, 0, 0);
  return jsUndefined();
}

jsValue JsAboutDlgNotify(jsExecState es, void* dialog) {
  HWND own = PageCallingDialog(es, dialog);
  if (!own) return jsUndefined();
  const int code = jsToInt(es, jsArg(es, 0));
  if (code == kAboutClose) PostPageCode(own, kPageClose);
  else if (code == kAboutOpen) OpenWebPage(own, jsToStringW(es, jsArg(es, 1)));
  return jsUndefined();
}

jsValue JsFeedbackClose(jsExecState es, void* dialog) {
  if (HWND own = PageCallingDialog(es, dialog)) PostPageCode(own, kPageClose);
  return jsUndefined();
}

jsValue JsOpenUrl(jsExecState es, void* dialog) {
  if (PageCallingDialog(es, dialog)) OpenWebPage(GetDesktopWindow(), jsToStringW(es, jsArg(es, 0)));
  return jsUndefined();
}

void BindWkeDlgPageFunctions(wkeWebView view, WkeDlgKind kind, HWND dialog) {
  jsBindFunction(view, kCopyTextData, &JsCopyTextData, dialog);
  jsBindFunction(view, kCommonTipDlg, &JsCommonTipDlg, dialog);
  if (kind == kWkeDlgKindAbout) {
    jsBindFunction(view, kAboutDlgNotify, &JsAboutDlgNotify, dialog);
  } else if (kind == kWkeDlgKindFeedback) {
    jsBindFunction(view, kFeedbackClose, &JsFeedbackClose, dialog);
    jsBindFunction(view, kOpenUrl, &JsOpenUrl, dialog);
  }
}
