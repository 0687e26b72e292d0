// The recorder's process entry: the termination signals blocked before any thread exists, the web
// engine's needs of the Qt application, the application (the program decides itself when to
// end), the toolkit's own dialogs in the interface's language, numbers written with a decimal point
// whatever the user's locale, then the start-up.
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
  InstallToolkitTranslations(kInterfaceLocale);
  std::setlocale(LC_NUMERIC, "C");
  return wWinMain();
}
