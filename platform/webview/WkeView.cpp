#include "platform/webview/WkeView.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/webview/WkeBridge.h"
#include "platform/webview/page_guard.h"

namespace webview {
namespace {

WkeText TextOf(const QUrl& url) { return WkeText{url.toString().toStdWString()}; }

// Qt calls a page with an error status loaded when the server sent a body with it.
bool LoadSucceeded(const QWebEngineLoadingInfo& info) {
  if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus || info.isErrorPage()) return false;
  return !(info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && info.errorCode() >= 400);
}

}  // namespace

WkeView::WkeView(QWebEngineProfile* profile) : widget_(std::make_unique<QWebEngineView>()) {
  page_ = new QWebEnginePage(profile, widget_.get());
  widget_->setPage(page_);
  GuardPage(page_, this);
  bridge_ = new WkeBridge(this, page_);
  connect(page_, &QWebEnginePage::loadingChanged, this, &WkeView::OnLoadingChanged);
  connect(page_, &QWebEnginePage::newWindowRequested, this, &WkeView::OnNewWindow);
  connect(page_, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
    const WkeText text = TextOf(url);
    if (onUrl.callback) onUrl.callback(this, onUrl.param, &text);
  });
  connect(page_, &QWebEnginePage::contentsSizeChanged, this, [this] {
    if (onPaint.callback) onPaint.callback(this, onPaint.param);
  });
}

// The page goes before its profile may; the widget takes it along.
WkeView::~WkeView() = default;

bool WkeView::TakesOverRequest(const std::wstring& url) {
  if (!onBegin.callback) return false;
  const WkeText text{url};
  return onBegin.callback(this, onBegin.param, &text);
}

void WkeView::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) return;
  lastLoadSucceeded_ = LoadSucceeded(info);
  const WkeText url = TextOf(info.url());
  // A stopped load is finished, unsuccessfully: no failure to tell.
  const bool failed = !lastLoadSucceeded_ && info.status() != QWebEngineLoadingInfo::LoadStoppedStatus;
  if (failed) {
    if (onFail.callback) onFail.callback(this, onFail.param, &url);
  } else if (onFinish.callback) {
    onFinish.callback(this, onFinish.param, &url);
  }
}

void WkeView::OnNewWindow(QWebEngineNewWindowRequest& request) {
  wkeWebView target = newWindowEnabled_ ? nullptr : this;
  if (onCreateView.callback) {
    const WkeText url = TextOf(request.requestedUrl());
    const auto type = request.isUserInitiated() ? WKE_NAVIGATION_TYPE_LINKCLICK : WKE_NAVIGATION_TYPE_OTHER;
    target = onCreateView.callback(this, onCreateView.param, type, &url);
  }
  // Only this view's own page can take it: there is no other window to open.
  if (target == this) request.openIn(page_);
}

}  // namespace webview
