#pragma once
// One lock for every X11 connection our capture threads open, use and close. Xlib keeps a
// per-extension list of connections and reads its cache of that list without a lock, so a thread
// closing a connection that used an extension (shared memory, cursor, input) can free what
// another thread is looking at. Capture threads therefore open, use and close their connections
// only while holding this lock.
//
// Threading: any thread.
#include <mutex>

std::mutex& X11ExtensionLock();
