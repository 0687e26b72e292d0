// The bridge's calls for a handler: its arguments, its view and origin.
#include "platform/webview/WkeBridge.h"
#include "platform/webview/WkeView.h"
#include "platform/webview/wke.h"

namespace {

bool HasArg(jsExecState es, jsValue value) { return es && value >= 1 && value <= es->args.size(); }

}  // namespace

void jsBindFunction(wkeWebView view, const char* name, jsNativeFunction fn, void* param) {
  if (view && name) view->Bridge()->Bind(name, fn, param);
}

int jsArgCount(jsExecState es) { return es ? static_cast<int>(es->args.size()) : 0; }

jsValue jsArg(jsExecState es, int index) { return es && index >= 0 && index < es->args.size() ? index + 1 : 0; }

const wchar_t* jsToStringW(jsExecState es, jsValue value) {
  if (!HasArg(es, value)) return L"";
  es->texts.push_back(es->args[static_cast<int>(value - 1)].toString().toStdWString());
  return es->texts.back().c_str();
}

int jsToInt(jsExecState es, jsValue value) { return HasArg(es, value) ? es->args[static_cast<int>(value - 1)].toInt() : 0; }

jsValue jsUndefined() { return 0; }

wkeWebView jsGetWebView(jsExecState es) { return es ? es->view : nullptr; }

const wchar_t* jsGetOrigin(jsExecState es) { return es ? es->origin.c_str() : L""; }
