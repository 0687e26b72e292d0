#include "platform/signals/display_loss.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QString>
#include <QThread>

#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>

namespace {

constexpr int kCutShortExitCode = 1;
constexpr auto kPostedEventsStep = std::chrono::milliseconds(5);

std::atomic<bool> g_lost{false};
std::atomic<bool> g_leaving{false};
// Set while a watcher lives, on the user-interface thread; read by the handlers.
std::function<int()>* g_onLoss = nullptr;
std::chrono::milliseconds g_limit{0};
QtMessageHandler g_previousMessages = nullptr;
// Qt's own connection, whose loss Qt warns of on the user-interface thread before its exit(1).
xcb_connection_t* g_qtConnection = nullptr;
XIOErrorHandler g_previousIoError = nullptr;
struct sigaction g_previousBrokenPipe {};

bool OnUiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

[[noreturn]] void WaitForTheEnd() {
  for (;;) pause();
}

// Runs the leave once and ends the process with its code. A second report on the same thread
// (from inside the leave) waits for the first to finish, or for the limit.
[[noreturn]] void Leave() {
  g_lost = true;
  if (g_leaving.exchange(true)) WaitForTheEnd();
  // Something in the leave that still ran Qt's event handling would meet the broken connection
  // there, and Qt's exit(1), under everything this thread is in the middle of: the process ends
  // before any of it is torn down.
  std::atexit([] {
    std::fflush(nullptr);
    _exit(kCutShortExitCode);
  });
  const std::chrono::milliseconds limit = g_limit;
  std::thread([limit] {
    std::this_thread::sleep_for(limit);
    std::fflush(nullptr);
    _exit(kCutShortExitCode);
  }).detach();
  const int code = (*g_onLoss)();
  std::fflush(nullptr);
  _exit(code);
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (g_previousMessages) g_previousMessages(type, context, message);
  if (type == QtWarningMsg && g_onLoss && OnUiThread() && g_qtConnection && xcb_connection_has_error(g_qtConnection))
    Leave();
}

// While this thread opens a connection: where the open goes back to when the server goes in the
// middle of it (the open reads the server's answers before it returns the connection).
thread_local std::jmp_buf* t_opening = nullptr;

int OnXlibLoss(Display* display) {
  g_lost = true;
  if (!g_onLoss) return g_previousIoError ? g_previousIoError(display) : 0;
  if (OnUiThread()) Leave();
  // A connection still being opened has Xlib's own exit handler, which ends the process once this
  // returns: the open fails instead, what it had made of the connection left behind.
  if (t_opening) std::longjmp(*t_opening, 1);
  return 0;
}

// After OnXlibLoss, on a thread that is not the user-interface thread: Xlib marks the connection
// dead and answers every later call on it at once with nothing. The lock Xlib took for the exit it
// expected is given back, so that the connection can still be closed.
void OnXlibExit(Display* display, void*) {
  if (!g_onLoss) std::exit(kCutShortExitCode);
  XUnlockDisplay(display);
}

}  // namespace

DisplayLossWatcher::DisplayLossWatcher(std::function<int()> onLoss, std::chrono::milliseconds limit) {
  g_onLoss = new std::function<int()>(std::move(onLoss));
  g_limit = limit;
  g_previousMessages = qInstallMessageHandler(OnMessage);
  // Process-wide, replacing the one Qt set for its own Xlib connection.
  g_previousIoError = XSetIOErrorHandler(OnXlibLoss);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &g_previousBrokenPipe);
  if (const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
    g_qtConnection = x11->connection();
    XSetIOErrorExitHandler(x11->display(), OnXlibExit, nullptr);
  }
}

DisplayLossWatcher::~DisplayLossWatcher() {
  XSetIOErrorHandler(g_previousIoError);
  ::sigaction(SIGPIPE, &g_previousBrokenPipe, nullptr);
  qInstallMessageHandler(g_previousMessages);
  g_qtConnection = nullptr;
  delete std::exchange(g_onLoss, nullptr);
}

bool DisplayLost() { return g_lost.load(); }

void NoteDisplayLost() { g_lost = true; }

// Xlib's own exit handler, which ends the process from whichever thread first finds the
// connection dead, gives way to the one above.
_XDisplay* OpenXDisplay(const char* name) {
  std::jmp_buf broken;
  if (setjmp(broken) != 0) {
    t_opening = nullptr;
    return nullptr;
  }
  t_opening = &broken;
  Display* const display = XOpenDisplay(name);
  t_opening = nullptr;
  if (display) XSetIOErrorExitHandler(display, OnXlibExit, nullptr);
  return display;
}

bool RunPostedEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    QCoreApplication::sendPostedEvents();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPostedEventsStep);
  }
}
