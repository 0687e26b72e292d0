#include "platform/kit/lang/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallToolkitTranslations(const std::wstring& locale) {
  auto* app = QCoreApplication::instance();
  if (!app) return false;
  // Owned by the application: installed translators must live as long as it does.
  auto* translator = new QTranslator(app);
  if (!translator->load(QLocale(QString::fromStdWString(locale)), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}
