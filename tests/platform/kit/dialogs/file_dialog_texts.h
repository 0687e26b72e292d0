#pragma once
// For tests: the texts a person reads on the toolkit's file or folder dialog (title, labels,
// buttons) that are not in the interface's language: those holding no Chinese character.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace kit_test {

inline bool HasChinese(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
  return false;
}

inline QStringList UntranslatedTexts(QFileDialog* dialog) {
  QStringList texts{dialog->windowTitle()};
  for (const char* label : {"lookInLabel", "fileNameLabel"})
    if (auto* shown = dialog->findChild<QLabel*>(QString::fromLatin1(label))) texts << shown->text();
  if (auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
    for (QAbstractButton* button : box->buttons()) texts << button->text();
  QStringList english;
  for (const QString& text : texts)
    if (!HasChinese(text)) english << text;
  return english;
}

}  // namespace kit_test
