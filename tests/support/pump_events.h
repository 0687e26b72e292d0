#pragma once
// One turn of the calling thread's event loop that does not spin: what is pending is handled, and
// with nothing pending the thread sleeps until an event comes or `waitMs` have passed. A loop of
// processEvents calls that never wait keeps a processor busy for as long as a test waits, and on
// a two-core machine that processor is taken from the program, libobs and the X server under test.
#include <QCoreApplication>
#include <QTimer>

inline void PumpEvents(int waitMs = 5) {
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(waitMs);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
