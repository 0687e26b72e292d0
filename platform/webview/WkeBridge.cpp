#include "platform/webview/WkeBridge.h"

#include <QFile>
#include <QRandomGenerator>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace webview {
namespace {

constexpr char kBridgeObject[] = "wkeBridge";
constexpr char kScriptName[] = "velmaris-bridge";
constexpr int kTokenWords = 4;

QString NewToken() {
  QString token;
  for (int i = 0; i < kTokenWords; ++i) token += QString::number(QRandomGenerator::system()->generate64(), 16);
  return token;
}

QString ChannelLibrary() {
  QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  return library.open(QIODevice::ReadOnly) ? QString::fromUtf8(library.readAll()) : QString();
}

// A name the page's script can hold: letters, digits and underscores, not starting with a digit.
bool IsScriptName(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

}  // namespace

WkeBridge::WkeBridge(wkeWebView view, QWebEnginePage* page)
    : QObject(page), view_(view), page_(page), channel_(new QWebChannel(this)), token_(NewToken()) {
  channel_->registerObject(QString::fromLatin1(kBridgeObject), this);
  page->setWebChannel(channel_, QWebEngineScript::MainWorld);
}

void WkeBridge::Bind(const std::string& name, jsNativeFunction fn, void* param) {
  if (!IsScriptName(name) || !fn) return;
  bindings_[name] = Binding{fn, param};
  InjectScript();
}

void WkeBridge::call(const QString& token, const QString& name, const QVariantList& args) {
  if (token != token_) return;
  auto it = bindings_.find(name.toStdString());
  if (it == bindings_.end()) return;
  JsCall call;
  call.view = view_;
  call.args = args;
  call.origin = page_->url().adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                      QUrl::RemoveUserInfo).toString(QUrl::StripTrailingSlash).toStdWString();
  it->second.fn(&call, it->second.param);
}

void WkeBridge::InjectScript() {
  QString functions;
  for (const auto& [name, binding] : bindings_)
    functions += QStringLiteral("window.%1 = function () { send('%1', Array.prototype.slice.call(arguments)); };\n")
                     .arg(QString::fromStdString(name));
  const QString source = QStringLiteral(
                             "(function () {\n%1\n"
                             "var token = '%2', queue = [], bridge = null;\n"
                             "function send(name, args) {\n"
                             "  if (bridge) bridge.call(token, name, args); else queue.push([name, args]);\n"
                             "}\n"
                             "new QWebChannel(qt.webChannelTransport, function (channel) {\n"
                             "  bridge = channel.objects.%3;\n"
                             "  queue.forEach(function (c) { bridge.call(token, c[0], c[1]); });\n"
                             "  queue = [];\n"
                             "});\n%4})();\n")
                             .arg(ChannelLibrary(), token_, QString::fromLatin1(kBridgeObject), functions);
  QWebEngineScriptCollection& scripts = page_->scripts();
  for (const QWebEngineScript& old : scripts.find(QString::fromLatin1(kScriptName))) scripts.remove(old);
  QWebEngineScript script;
  script.setName(QString::fromLatin1(kScriptName));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(source);
  scripts.insert(script);
}

}  // namespace webview
