// A program that watches the termination signals as the recorder does: it writes "ready" to the
// file named by its argument once watching, then "first:<signal>" when the first signal arrives,
// and keeps running until a signal ends it.
#include <QCoreApplication>

#include <fstream>
#include <string>

#include "platform/signals/termination_signals.h"

int main(int argc, char** argv) {
  BlockTerminationSignals();
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  const std::string report = argv[1];
  TerminationSignalWatcher watcher([&report](int signo) { std::ofstream(report, std::ios::app) << "first:" << signo << "\n"; });
  if (!watcher.IsWatching()) return 3;
  std::ofstream(report, std::ios::app) << "ready\n";
  return app.exec();
}
