#pragma once
// The widgets of the font dialog: family, style and size, each a box over a list (typing in the
// box selects the first item it begins), the effects, a sample, OK and cancel. Controls carry
// object names ("edit_family", "chk_underline", "combo_color", "btn_ok", …) by which tests and
// accessibility tools find them.
//
// Threading: user-interface thread only.
#include <QDialog>

#include "platform/win32/windows/choosefont.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

class FontDialog : public QDialog {
 public:
  explicit FontDialog(const CHOOSEFONTW& cf);

  // Writes the choice into the records (the font record only when the chooser names one).
  void WriteChoice(CHOOSEFONTW& cf) const;

 private:
  QListWidget* AddChooser(class QGridLayout* grid, int column, const QString& label, const char* editName,
                          const char* listName, QLineEdit*& edit);
  void FillStyles();
  void ShowSample();
  int PointSize() const;

  QLineEdit* familyEdit_ = nullptr;
  QLineEdit* styleEdit_ = nullptr;
  QLineEdit* sizeEdit_ = nullptr;
  QListWidget* families_ = nullptr;
  QListWidget* styles_ = nullptr;
  QListWidget* sizes_ = nullptr;
  QCheckBox* strikeOut_ = nullptr;
  QCheckBox* underline_ = nullptr;
  QComboBox* color_ = nullptr;
  QLabel* sample_ = nullptr;
  bool effects_ = false;
};
