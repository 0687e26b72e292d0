#pragma once
// The end of the program's X connection (the server going away at the end of a session) as a
// leave of the program. Left alone, Qt ends the process with exit(1) the moment its event loop
// finds its connection broken, Xlib does the same on whichever thread first reads from a dead
// connection, and libobs's hotkey thread reads through the missing answer: the recording in
// progress loses its end, and the process is torn down under its own running threads. Here:
// - Qt's report of its broken connection, made on the user-interface thread just before its exit,
//   runs `onLoss` there instead, and so does Xlib's loss on that thread;
// - on any other thread a connection found dead answers every later call at once with nothing, as
//   a failed request, and the thread goes on: Qt's Xlib connection, and every connection the
//   program opens through OpenXDisplay.
// - a write to a connection whose server is gone, or to a pipe whose reader went with it (the
//   loading splash), fails instead of ending the process by SIGPIPE: the watcher ignores SIGPIPE
//   while it lives.
// `onLoss` leaves as a close does, with RunPostedEventsUntil in place of the event loop (which
// would only find the connection broken again), and returns the exit code; the process then ends
// at once, without tearing down what may still wait on the dead server. Should the leave itself
// hang on it, the process ends after `limit` with code 1.
//
// Threading: the watcher is made and destroyed on the user-interface thread, after the
// QGuiApplication; DisplayLost from any thread.
#include <chrono>
#include <functional>

struct _XDisplay;  // Xlib's Display

class DisplayLossWatcher {
 public:
  DisplayLossWatcher(std::function<int()> onLoss, std::chrono::milliseconds limit);
  ~DisplayLossWatcher();
  DisplayLossWatcher(const DisplayLossWatcher&) = delete;
  DisplayLossWatcher& operator=(const DisplayLossWatcher&) = delete;
};

// Whether the connection to the X server was found lost.
bool DisplayLost();
// Notes a loss found by a reader of the connection that is not Xlib.
void NoteDisplayLost();

// XOpenDisplay for the program's own connections: one that loses its server while being opened
// is not opened, and one lost later leaves its thread running, as above. Closed with XCloseDisplay.
_XDisplay* OpenXDisplay(const char* name);

// On the user-interface thread: delivers what was posted to its objects, again and again, until
// `done` holds (true) or `limit` passed (false). The connection is not read.
bool RunPostedEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
