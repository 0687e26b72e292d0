#include "platform/webview/profile_teardown.h"

#include <QEventLoop>
#include <QNetworkCookie>
#include <QTimer>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace webview {
namespace {

// Long past any thread that is merely slow; a broken engine must not hold the exit for ever.
constexpr int kLongestTeardownMs = 30000;

}  // namespace

// The engine writes a profile's cookies to disk as its network thread tears the profile down, after
// the profile object is gone, and nothing at exit waits for that thread: a cookie set shortly before
// the end was lost whenever the thread came to it late. The thread takes its work in order, so a
// cookie set in a profile made afterwards comes back only once the teardown ran, and the write the
// teardown handed on is one the engine finishes before the process ends.
void AwaitProfileTeardown(const QString& folder) {
  // Its cookies stay in memory, but the engine keeps its shader cache under its storage path, which
  // would otherwise be in the user's data folder.
  QWebEngineProfile marker;
  marker.setPersistentStoragePath(folder);
  QEventLoop loop;
  QObject::connect(marker.cookieStore(), &QWebEngineCookieStore::cookieAdded, &loop, &QEventLoop::quit);
  QTimer::singleShot(kLongestTeardownMs, &loop, &QEventLoop::quit);
  // A profile reaches the network thread only once a page of it loads; its cookies wait till then.
  // (Clearing its cache would bring it there too, but then makes it anew there, and a cookie set on
  // the first one may never be told of.)
  QWebEnginePage page(&marker);
  page.setUrl(QUrl(QStringLiteral("about:blank")));
  marker.cookieStore()->setCookie(QNetworkCookie("teardown", "done"), QUrl(QStringLiteral("http://localhost/")));
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace webview
