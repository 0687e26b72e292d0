// The loading splash the recorder starts while it prepares its main window. It opens the
// recorder's pipe (retrying until the recorder is there), shows the progress and state lines it
// reads, and ends on "exit:", when the recorder's process ends, or after a minute at the latest,
// so that it never outlives a recorder that failed to tell it.
#include <QApplication>
#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <thread>
#include <vector>

#include "app/splash/SplashWindow.h"
#include "app/splash/splash_command_line.h"
#include "app/splash/splash_lines.h"
#include "platform/win32/process/open_process.h"
#include "platform/win32/shell/files.h"

namespace {

constexpr int kLifetimeMs = 60000;
constexpr auto kRetry = std::chrono::milliseconds(50);
constexpr DWORD kGenericRead = 0x80000000;
constexpr DWORD kOpenExisting = 3;
constexpr DWORD kReadChunk = 512;

// Runs on the window's thread.
void Show(SplashWindow* window, const SplashMessage& message) {
  QMetaObject::invokeMethod(window, [window, message] {
    switch (message.kind) {
      case SplashMessage::kProgress: window->SetProgress(message.progress); break;
      case SplashMessage::kState: window->SetState(QString::fromStdString(message.state)); break;
      case SplashMessage::kExit: QCoreApplication::exit(0); break;
    }
  });
}

void ReadPipe(const std::wstring& name, SplashWindow* window) {
  HANDLE pipe = INVALID_HANDLE_VALUE;
  while ((pipe = CreateFileW(name.c_str(), kGenericRead, 0, nullptr, kOpenExisting, 0, nullptr)) ==
         INVALID_HANDLE_VALUE)
    std::this_thread::sleep_for(kRetry);
  SplashLines lines;
  char buffer[kReadChunk];
  DWORD read = 0;
  while (ReadFile(pipe, buffer, sizeof(buffer), &read, nullptr) && read > 0)
    for (const SplashMessage& message : lines.Feed(buffer, read)) Show(window, message);
  CloseHandle(pipe);
}

void WatchRecorder(DWORD pid) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (process) WaitForSingleObject(process, INFINITE);
  QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); });
}

}  // namespace

int main(int argc, char** argv) {
  // The window scales itself at the kit's steps, as the recorder's windows do; Qt's own scaling
  // would scale it once more when the splash is started from elsewhere than the recorder.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  std::vector<std::wstring> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdWString());
  const SplashCommandLine line = ParseSplashCommandLine(arguments);

  SplashWindow window(QString::fromStdWString(line.resourceDir));
  window.ShowCentred();
  // The threads stay blocked in their calls until the process ends.
  if (!line.pipeName.empty()) std::thread(ReadPipe, line.pipeName, &window).detach();
  if (line.pid) std::thread(WatchRecorder, line.pid).detach();
  QTimer::singleShot(kLifetimeMs, &app, [] { QCoreApplication::exit(0); });
  return app.exec();
}
