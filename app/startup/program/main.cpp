// The recorder's process entry: the termination signals blocked before any thread exists, the web
// engine's needs of the Qt application, the application (the program decides itself when to
// end, and keeps every move of the pointer), the toolkit's own dialogs in the interface's language,
// numbers written with a decimal point whatever the user's locale, then the start-up.
#include <QApplication>

#include <clocale>

#include "app/startup/program/win_main.h"
#include "platform/kit/lang/toolkit_translations.h"
#include "platform/signals/termination_signals.h"
#include "platform/webview/wke.h"

int main(int argc, char** argv) {
  BlockTerminationSignals();
  WkePrepareProcess();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // The toolkit drops a move of the pointer whenever a later one waits to be read, even past a
  // press or release: read late on a busy machine, a stroke on the drawing board kept its press
  // and release without the moves between, and was drawn straight or not at all.
  QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
  InstallToolkitTranslations(kInterfaceLocale);
  std::setlocale(LC_NUMERIC, "C");
  return wWinMain();
}
