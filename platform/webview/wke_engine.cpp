#include "platform/webview/wke_engine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <filesystem>
#include <memory>

#include "platform/webview/WkeView.h"
#include "platform/webview/profile_teardown.h"
#include "platform/webview/wke.h"
#include "platform/win32/core/debug.h"

namespace webview {
namespace {

std::unique_ptr<WkeEngine>& Engine() {
  static std::unique_ptr<WkeEngine> engine;
  return engine;
}

QString EngineProcessPath() {
  const QByteArray chosen = qgetenv("QTWEBENGINE_PROCESS_PATH");
  if (!chosen.isEmpty()) return QString::fromLocal8Bit(chosen);
  return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
}

// The engine's sandbox cannot start as root; the program never turns it off itself.
bool SandboxAllowsStart() {
  if (geteuid() != 0) return true;
  return !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX") ||
         qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QStringLiteral("--no-sandbox"));
}

bool MakePrivateFolder(const std::wstring& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder, error)) return false;
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  return true;
}

// A named profile writes its preferences under the data location as it is made, before it can be
// given its folder: the data location is the profile folder while it is made.
QWebEngineProfile* MakeStoredProfile(const QString& path) {
  const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
  const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(path + QStringLiteral("/prefs")));
  auto* profile = new QWebEngineProfile(QStringLiteral("velmaris"), qApp);
  if (hadDataHome) qputenv("XDG_DATA_HOME", dataHome);
  else qunsetenv("XDG_DATA_HOME");
  return profile;
}

QWebEngineProfile* MakeProfile(const std::wstring& folder) {
  if (folder.empty()) return new QWebEngineProfile(qApp);
  const QString path = QString::fromStdWString(folder);
  QWebEngineProfile* profile = MakeStoredProfile(path);
  profile->setPersistentStoragePath(path);
  profile->setCachePath(path + QStringLiteral("/cache"));
  profile->setDownloadPath(path + QStringLiteral("/downloads"));
  // Session cookies too: a login lasts from one run to the next.
  profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
  return profile;
}

}  // namespace

WkeEngine* RunningEngine() { return Engine().get(); }

QWebEngineProfile* WkeEngine::Profile() {
  if (profile) return profile;
  const std::wstring folder = std::filesystem::path(cookieFilePath).parent_path().wstring();
  if (!folder.empty() && !MakePrivateFolder(folder)) {
    OutputDebugStringW((L"web view profile folder cannot be made: " + folder + L"\n").c_str());
    return nullptr;
  }
  profile = MakeProfile(folder);
  QObject::connect(profile, &QWebEngineProfile::downloadRequested,
                   [](QWebEngineDownloadRequest* download) { download->cancel(); });
  return profile;
}

}  // namespace webview

using webview::Engine;

void WkePrepareProcess() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

bool wkeInitializeEx(const wkeSettings* settings) {
  if (Engine()) return true;
  if (!QFileInfo(webview::EngineProcessPath()).isExecutable()) {
    OutputDebugStringW(L"web view engine unavailable: QtWebEngineProcess is missing\n");
    return false;
  }
  if (!webview::SandboxAllowsStart()) {
    OutputDebugStringW(L"web view engine unavailable: running as root with the engine's sandbox on\n");
    return false;
  }
  auto engine = std::make_unique<webview::WkeEngine>();
  engine->cookieFilePath = settings ? settings->cookieFilePath : std::wstring();
  Engine() = std::move(engine);
  return true;
}

bool wkeIsInitialized() { return Engine() != nullptr; }

std::wstring wkeProfileFilePath() { return Engine() ? Engine()->cookieFilePath : std::wstring(); }

void wkeShutdown() {
  std::unique_ptr<webview::WkeEngine> engine = std::move(Engine());
  if (!engine) return;
  for (webview::WkeView* view : engine->views) delete view;
  const bool keepsFiles = engine->profile && !engine->profile->isOffTheRecord();
  const QString folder = keepsFiles ? engine->profile->persistentStoragePath() : QString();
  delete engine->profile;
  if (keepsFiles) webview::AwaitProfileTeardown(folder);
}
