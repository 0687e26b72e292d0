#pragma once
// The JavaScript bridge of one view (see wke.h): its bindings, the script that gives them to each
// main-frame document, and the object of the page's web channel that takes the calls.
//
// Threading: user-interface thread only.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <deque>
#include <map>
#include <string>

#include "platform/webview/wke.h"

class QWebChannel;
class QWebEnginePage;

namespace webview {

struct JsCall {
  wkeWebView view = nullptr;
  QVariantList args;
  std::wstring origin;
  // The texts jsToStringW handed out during the call: a deque, whose growth leaves the texts
  // handed out before where they are (a vector moved them, and a short one's pointer dangled).
  mutable std::deque<std::wstring> texts;
};

class WkeBridge : public QObject {
  Q_OBJECT
 public:
  WkeBridge(wkeWebView view, QWebEnginePage* page);
  void Bind(const std::string& name, jsNativeFunction fn, void* param);

  // From the page's script.
  Q_INVOKABLE void call(const QString& token, const QString& name, const QVariantList& args);

 private:
  void InjectScript();

  struct Binding {
    jsNativeFunction fn;
    void* param;
  };
  wkeWebView view_;
  QWebEnginePage* page_;
  QWebChannel* channel_;
  QString token_;
  std::map<std::string, Binding> bindings_;
};

}  // namespace webview
