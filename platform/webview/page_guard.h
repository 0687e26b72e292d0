#pragma once
// What keeps a page safe whatever it asks (see wke.h), and the interceptor that tells its view of
// every request the page makes.
//
// Threading: user-interface thread only.
class QWebEnginePage;

namespace webview {

class WkeView;

// Sets the page's settings and answers its requests; `view` owns the interceptor it installs.
void GuardPage(QWebEnginePage* page, WkeView* view);

}  // namespace webview
