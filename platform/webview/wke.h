#pragma once
// The web-view engine the web dialogs and the web-view control call, over Qt WebEngine.
//
// The engine lives in its own processes (QtWebEngineProcess). WkePrepareProcess runs before the
// Qt application object exists; wkeInitializeEx tells whether the engine can run at all. The
// first view makes the one persistent profile every view of the process shares (cookies, local
// storage, cache: all in the given folder, made 0700 then): nothing starts, is written or is
// fetched before. Without the
// engine every call is harmless: wkeCreateWebView answers null and the rest do nothing.
//
// Pages are kept safe whatever they ask: certificate errors are never overridden, downloads are
// refused, unknown URL schemes are not handed to the desktop, permission requests (camera,
// microphone, location, notifications) are denied, and remote pages reach no file: URL.
//
// Callbacks run on the user-interface thread, each with the parameter given at its registration.
//
// Threading: user-interface thread only.
#include <string>

class QWidget;

namespace webview {
class WkeView;
struct WkeText;
struct JsCall;
}  // namespace webview

using wkeWebView = webview::WkeView*;
using wkeString = const webview::WkeText*;
// One call of a page into a bound function, while its handler runs.
using jsExecState = const webview::JsCall*;
// An argument of a call (jsArg), or undefined (jsUndefined).
using jsValue = long long;

struct wkeSettings {
  // The profile's file; its folder holds everything the profile writes and is made (0700) when
  // missing.
  std::wstring cookieFilePath;
};

struct wkeViewSettings {
  int size = 0;
  // The page's background where it paints none: 0xAARRGGBB.
  unsigned int bgColor = 0xFFFFFFFF;
};

// Why a new window is asked for; only the link click is told apart.
enum wkeNavigationType { WKE_NAVIGATION_TYPE_LINKCLICK = 0, WKE_NAVIGATION_TYPE_OTHER = 5 };

using wkeLoadingFinishCallback = void (*)(wkeWebView view, void* param, wkeString url);
using wkeLoadUrlFailCallback = void (*)(wkeWebView view, void* param, wkeString url);
// Answers the view the new page opens in; the calling view keeps it in place, null refuses it.
using wkeCreateViewCallback = wkeWebView (*)(wkeWebView view, void* param, wkeNavigationType type, wkeString url);
// True takes the request over (it is then not sent).
using wkeLoadUrlBeginCallback = bool (*)(wkeWebView view, void* param, wkeString url);
using wkePaintUpdatedCallback = void (*)(wkeWebView view, void* param);
using wkeURLChangedCallback = void (*)(wkeWebView view, void* param, wkeString url);

// Before the Qt application object: the engine shares OpenGL contexts with the widgets.
void WkePrepareProcess();
// Readies the engine with its profile to be in the folder of settings->cookieFilePath (null
// settings: a profile that keeps nothing on disk). False when the engine cannot run here: its process program is missing,
// or the process runs as root and the engine's sandbox is not turned off by its environment.
bool wkeInitializeEx(const wkeSettings* settings);
bool wkeIsInitialized();
// The profile's file of wkeSettings; empty for a profile that keeps nothing on disk.
std::wstring wkeProfileFilePath();
// Ends every view left and the profile; its files are complete afterwards.
void wkeShutdown();

wkeWebView wkeCreateWebView();
// How many views exist (made and not yet destroyed).
int wkeWebViewCount();
void wkeDestroyWebView(wkeWebView view);
// The widget the view shows in (null hides it).
void wkeSetHandle(wkeWebView view, QWidget* parent);
// Whether the view's widget lets its parent show through where the page paints nothing.
void wkeSetTransparent(wkeWebView view, bool transparent);
void wkeSetNavigationToNewWindowEnable(wkeWebView view, bool enable);
void wkeSetViewSettings(wkeWebView view, const wkeViewSettings* settings);
// The storage of a view is the profile's: each path must name the profile's file
// (wkeProfileFilePath); another is refused with a line on the debug output.
bool wkeSetCookieJarFullPath(wkeWebView view, const wchar_t* path);
bool wkeSetLocalStorageFullPath(wkeWebView view, const wchar_t* path);
void wkeLoadURLW(wkeWebView view, const wchar_t* url);
void wkeStopLoading(wkeWebView view);
// Whether the last main-frame load succeeded: Qt says so and its HTTP status is below 400.
bool wkeIsLoadingSucceeded(wkeWebView view);
// Size and place of the view in its parent widget, in pixels.
void wkeMoveWindow(wkeWebView view, int x, int y, int width, int height);
void wkeResize(wkeWebView view, int width, int height);
// Pixels per CSS pixel.
void wkeSetZoomFactor(wkeWebView view, float factor);
// The page's content size in view pixels.
int wkeContentsWidth(wkeWebView view);
int wkeContentsHeight(wkeWebView view);
void wkeSetFocus(wkeWebView view);
void wkeKillFocus(wkeWebView view);
// The widget that takes the page's mouse and keys once a page shows (null before).
QWidget* wkeGetInputWidget(wkeWebView view);
// Runs script in the page's main world; its result is not waited for.
void wkeRunJSW(wkeWebView view, const wchar_t* script);
const wchar_t* wkeToStringW(wkeString text);

// The JavaScript bridge. A page's main frame gets, as each document is created, one function per
// binding of its view, sending its arguments to the handler; calls made before the page's channel
// is ready are queued and arrive in order. Every call carries a token the page was given, so a
// frame of another origin that reaches the channel reaches no handler. Handlers run on the
// user-interface thread; what they answer is not sent back.
using jsNativeFunction = jsValue (*)(jsExecState es, void* param);
// Binds `name` on the view's pages from the next document on (later bindings of a name replace it).
void jsBindFunction(wkeWebView view, const char* name, jsNativeFunction fn, void* param);
int jsArgCount(jsExecState es);
jsValue jsArg(jsExecState es, int index);
// Text and integer of an argument (numbers as text, text as a number where it is one, else 0).
const wchar_t* jsToStringW(jsExecState es, jsValue value);
int jsToInt(jsExecState es, jsValue value);
jsValue jsUndefined();
wkeWebView jsGetWebView(jsExecState es);
// The origin of the page that called ("http://127.0.0.1:8080").
const wchar_t* jsGetOrigin(jsExecState es);

void wkeOnLoadingFinish(wkeWebView view, wkeLoadingFinishCallback callback, void* param);
void wkeOnLoadUrlFail(wkeWebView view, wkeLoadUrlFailCallback callback, void* param);
void wkeOnCreateView(wkeWebView view, wkeCreateViewCallback callback, void* param);
void wkeOnLoadUrlBegin(wkeWebView view, wkeLoadUrlBeginCallback callback, void* param);
void wkeOnPaintUpdated(wkeWebView view, wkePaintUpdatedCallback callback, void* param);
void wkeOnURLChanged(wkeWebView view, wkeURLChangedCallback callback, void* param);
