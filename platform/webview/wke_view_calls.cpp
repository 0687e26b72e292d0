// The engine's view calls over WkeView; each does nothing for a null view.
#include <QWebEnginePage>
#include <QWebEngineView>
#include <filesystem>

#include "platform/webview/WkeView.h"
#include "platform/webview/wke.h"
#include "platform/webview/wke_engine.h"
#include "platform/win32/core/debug.h"

using webview::RunningEngine;

namespace {

bool NamesProfileFile(const wchar_t* path) {
  webview::WkeEngine* engine = RunningEngine();
  if (!engine || !path) return false;
  if (!engine->cookieFilePath.empty() && std::filesystem::path(path) == std::filesystem::path(engine->cookieFilePath))
    return true;
  OutputDebugStringW((std::wstring(L"web view storage outside its profile refused: ") + path + L"\n").c_str());
  return false;
}

}  // namespace

wkeWebView wkeCreateWebView() {
  webview::WkeEngine* engine = RunningEngine();
  QWebEngineProfile* profile = engine ? engine->Profile() : nullptr;
  if (!profile) return nullptr;
  auto* view = new webview::WkeView(profile);
  engine->views.insert(view);
  return view;
}

int wkeWebViewCount() {
  webview::WkeEngine* engine = RunningEngine();
  return engine ? static_cast<int>(engine->views.size()) : 0;
}

void wkeDestroyWebView(wkeWebView view) {
  webview::WkeEngine* engine = RunningEngine();
  if (!view || !engine || !engine->views.erase(view)) return;
  delete view;
}

void wkeSetHandle(wkeWebView view, QWidget* parent) {
  if (!view) return;
  view->Widget()->setParent(parent);
  view->Widget()->setVisible(parent != nullptr);
}

void wkeSetTransparent(wkeWebView view, bool transparent) {
  if (!view) return;
  view->Widget()->setAttribute(Qt::WA_TranslucentBackground, transparent);
  if (transparent) view->Page()->setBackgroundColor(Qt::transparent);
}

void wkeSetNavigationToNewWindowEnable(wkeWebView view, bool enable) {
  if (view) view->SetNewWindowEnabled(enable);
}

void wkeSetViewSettings(wkeWebView view, const wkeViewSettings* settings) {
  if (view && settings) view->Page()->setBackgroundColor(QColor::fromRgba(settings->bgColor));
}

bool wkeSetCookieJarFullPath(wkeWebView view, const wchar_t* path) { return view && NamesProfileFile(path); }

bool wkeSetLocalStorageFullPath(wkeWebView view, const wchar_t* path) { return view && NamesProfileFile(path); }

void wkeLoadURLW(wkeWebView view, const wchar_t* url) {
  if (view && url) view->Page()->load(QUrl(QString::fromWCharArray(url)));
}

void wkeStopLoading(wkeWebView view) {
  if (view) view->Page()->triggerAction(QWebEnginePage::Stop);
}

bool wkeIsLoadingSucceeded(wkeWebView view) { return view && view->LastLoadSucceeded(); }

void wkeMoveWindow(wkeWebView view, int x, int y, int width, int height) {
  if (view) view->Widget()->setGeometry(x, y, width, height);
}

void wkeResize(wkeWebView view, int width, int height) {
  if (view) view->Widget()->resize(width, height);
}

void wkeSetZoomFactor(wkeWebView view, float factor) {
  if (view) view->Page()->setZoomFactor(factor);
}

int wkeContentsWidth(wkeWebView view) { return view ? static_cast<int>(view->Page()->contentsSize().width()) : 0; }

int wkeContentsHeight(wkeWebView view) {
  return view ? static_cast<int>(view->Page()->contentsSize().height()) : 0;
}

void wkeSetFocus(wkeWebView view) {
  if (view) view->Widget()->setFocus(Qt::OtherFocusReason);
}

void wkeKillFocus(wkeWebView view) {
  if (view) view->Widget()->clearFocus();
}

QWidget* wkeGetInputWidget(wkeWebView view) { return view ? view->Widget()->focusProxy() : nullptr; }

void wkeRunJSW(wkeWebView view, const wchar_t* script) {
  if (view && script) view->Page()->runJavaScript(QString::fromWCharArray(script));
}

const wchar_t* wkeToStringW(wkeString text) { return text ? text->text.c_str() : L""; }

void wkeOnLoadingFinish(wkeWebView view, wkeLoadingFinishCallback callback, void* param) {
  if (view) view->onFinish = {callback, param};
}

void wkeOnLoadUrlFail(wkeWebView view, wkeLoadUrlFailCallback callback, void* param) {
  if (view) view->onFail = {callback, param};
}

void wkeOnCreateView(wkeWebView view, wkeCreateViewCallback callback, void* param) {
  if (view) view->onCreateView = {callback, param};
}

void wkeOnLoadUrlBegin(wkeWebView view, wkeLoadUrlBeginCallback callback, void* param) {
  if (view) view->onBegin = {callback, param};
}

void wkeOnPaintUpdated(wkeWebView view, wkePaintUpdatedCallback callback, void* param) {
  if (view) view->onPaint = {callback, param};
}

void wkeOnURLChanged(wkeWebView view, wkeURLChangedCallback callback, void* param) {
  if (view) view->onUrl = {callback, param};
}
