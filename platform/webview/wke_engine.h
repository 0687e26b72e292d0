#pragma once
// The engine's one profile and the views made on it, shared by the engine's calls.
//
// Threading: user-interface thread only.
#include <set>
#include <string>

class QWebEngineProfile;

namespace webview {

class WkeView;

struct WkeEngine {
  // Made with the first view: the engine's browser side starts with it.
  QWebEngineProfile* Profile();

  QWebEngineProfile* profile = nullptr;
  std::wstring cookieFilePath;  // empty for a profile that keeps nothing on disk
  std::set<WkeView*> views;
};

// Null until wkeInitializeEx started the engine, and after wkeShutdown.
WkeEngine* RunningEngine();

}  // namespace webview
