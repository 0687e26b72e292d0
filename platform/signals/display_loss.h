#pragma once
// The end of the program's X connection (the server going away at the end of a session) as a
// leave of the program. Left alone, Qt ends the process with exit(1) the moment its event loop
// finds its connection broken, Xlib does the same on whichever thread first reads from a dead
// connection, and libobs's hotkey thread reads through the missing answer: the recording in
// progress loses its end, and the process is torn down under its own running threads. Here:
// - Qt's report of its broken connection, made on the user-interface thread just before its exit,
//   runs `onLoss` there instead, and so does Xlib's loss on that thread;
// - on any other thread an Xlib connection found dead answers every later call at once with
//   nothing, as a failed request, and the thread goes on; every Xlib connection of the process is
//   opened that way (this file defines XOpenDisplay for the program);
// - a keyboard-state query that found the connection broken answers that no key is held (this
//   file defines xcb_query_keymap_reply for the program).
// `onLoss` leaves as a close does, with RunPostedEventsUntil in place of the event loop (which
// would only find the connection broken again), and returns the exit code; the process then ends
// at once, without tearing down what may still wait on the dead server. Should the leave itself
// hang on it, the process ends after `limit` with code 1.
//
// Threading: the watcher is made and destroyed on the user-interface thread, after the
// QGuiApplication; DisplayLost from any thread.
#include <chrono>
#include <functional>

class DisplayLossWatcher {
 public:
  DisplayLossWatcher(std::function<int()> onLoss, std::chrono::milliseconds limit);
  ~DisplayLossWatcher();
  DisplayLossWatcher(const DisplayLossWatcher&) = delete;
  DisplayLossWatcher& operator=(const DisplayLossWatcher&) = delete;
};

// Whether the connection to the X server was found lost.
bool DisplayLost();

// On the user-interface thread: delivers what was posted to its objects, again and again, until
// `done` holds (true) or `limit` passed (false). The connection is not read.
bool RunPostedEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
