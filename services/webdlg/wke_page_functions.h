#pragma once
// The functions a web dialog's page calls. A dialog binds them on its own view only, with its own
// window as the parameter, so no other page has them and each acts on its own dialog. Every one
// answers only a page whose origin the service client trusts (anything else is ignored with a
// debug line) and a view some control owns; each returns undefined and only posts messages to
// the dialog (or starts the browser), so the dialog changes after the page's call.
//
// Threading: user-interface thread (the web engine's calls into the program).
#include "platform/webview/wke.h"
#include "services/webdlg/wke_dlg_kind.h"

// The dialog a page function's call belongs to: `dialog`, the window that bound the function,
// when the calling view is in it and its page may call the program; null otherwise.
HWND PageCallingDialog(jsExecState es, void* dialog);
// The page's text (argument 0) goes to the clipboard as Unicode text.
jsValue JsCopyTextData(jsExecState es, void* dialog);
// WM_CLOSE to the dialog.
jsValue JsCommonTipDlg(jsExecState es, void* dialog);
// (code, text): -1 asks the dialog to close (page code -1); 2 opens the text in the browser when
// it is a web address; other codes do nothing.
jsValue JsAboutDlgNotify(jsExecState es, void* dialog);
// Page code -1 to the dialog.
jsValue JsFeedbackClose(jsExecState es, void* dialog);
// (text): opens the text in the browser when it is a web address.
jsValue JsOpenUrl(jsExecState es, void* dialog);

// The functions of a kind on `view`, for `dialog`: the common two, and the kind's own.
void BindWkeDlgPageFunctions(wkeWebView view, WkeDlgKind kind, HWND dialog);
