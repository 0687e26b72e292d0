#pragma once
// Process-wide objects that exist from before the program's entry until exit. Each is used as
// its comment says; the mutexes guard only what their users lock them for.
#include <map>
#include <mutex>
#include <string>

// libcurl is started once, under this lock, by the request layer.
extern std::mutex g_curlStartMutex;

// Web dialogs size themselves by kind. Read-only.
struct WebDialogSize {
  int width;
  int height;
};
extern const std::map<int, WebDialogSize> g_webDialogSizes;

// The window kit's theme for styles and resources; "default" for the whole run.
// User-interface thread only.
extern std::wstring CurrentThemeName;

// Guards the camera tasks' shared device state.
extern std::mutex g_cameraMutex;

// Serialise the search for a free file name and the creation of its placeholder, one per
// component that makes unique names: the application's utilities, the media utilities and the
// engine's utilities.
extern std::mutex g_appUniqueNameMutex;
extern std::mutex g_mediaUniqueNameMutex;
extern std::mutex g_engineUniqueNameMutex;

// The text the MediaInfo wrapper reports when its library cannot be loaded.
extern const std::wstring g_mediaInfoLoadError;
