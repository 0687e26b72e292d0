#pragma once
// One page of the engine's profile in a widget: what a wkeWebView handle names. It keeps the
// callbacks its owner registered and raises them from the page's signals.
//
// Threading: user-interface thread only.
#include <QObject>
#include <QSize>
#include <memory>
#include <string>

#include "platform/webview/wke.h"

class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace webview {

class WkeBridge;

struct WkeText {
  std::wstring text;
};

class WkeView : public QObject {
 public:
  explicit WkeView(QWebEngineProfile* profile);
  ~WkeView() override;

  QWebEngineView* Widget() const { return widget_.get(); }
  QWebEnginePage* Page() const { return page_; }
  WkeBridge* Bridge() const { return bridge_; }
  bool LastLoadSucceeded() const { return lastLoadSucceeded_; }
  void SetNewWindowEnabled(bool enable) { newWindowEnabled_ = enable; }
  // Asked by the request interceptor for every request the page makes.
  bool TakesOverRequest(const std::wstring& url);

  template <class Callback>
  struct Registration {
    Callback callback = nullptr;
    void* param = nullptr;
  };
  Registration<wkeLoadingFinishCallback> onFinish;
  Registration<wkeLoadUrlFailCallback> onFail;
  Registration<wkeCreateViewCallback> onCreateView;
  Registration<wkeLoadUrlBeginCallback> onBegin;
  Registration<wkePaintUpdatedCallback> onPaint;
  Registration<wkeURLChangedCallback> onUrl;

 private:
  void OnLoadingChanged(const QWebEngineLoadingInfo& info);
  void OnNewWindow(QWebEngineNewWindowRequest& request);

  std::unique_ptr<QWebEngineView> widget_;
  QWebEnginePage* page_;  // the widget's
  WkeBridge* bridge_;     // the page's
  bool lastLoadSucceeded_ = false;
  bool newWindowEnabled_ = false;
};

}  // namespace webview
