#include "platform/webview/page_guard.h"

#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include "platform/webview/WkeView.h"

namespace webview {
namespace {

class RequestWatch : public QWebEngineUrlRequestInterceptor {
 public:
  explicit RequestWatch(WkeView* view) : QWebEngineUrlRequestInterceptor(view), view_(view) {}

  // Qt 6 calls a page's interceptor on the user-interface thread.
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const bool remotePage = info.firstPartyUrl().isValid() && !info.firstPartyUrl().isLocalFile();
    if (remotePage && info.requestUrl().isLocalFile()) {
      info.block(true);
      return;
    }
    if (view_->TakesOverRequest(info.requestUrl().toString().toStdWString())) info.block(true);
  }

 private:
  WkeView* view_;
};

}  // namespace

void GuardPage(QWebEnginePage* page, WkeView* view) {
  QWebEngineSettings* settings = page->settings();
  settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  QObject::connect(page, &QWebEnginePage::featurePermissionRequested, page,
                   [page](const QUrl& origin, QWebEnginePage::Feature feature) {
                     page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                   });
  page->setUrlRequestInterceptor(new RequestWatch(view));
}

}  // namespace webview
