#pragma once
// The widgets of the colour dialog: basic and custom swatches, the definition half and the
// numbers, OK and cancel. Controls carry object names ("edit_red", "btn_ok", "custom_3", …) by
// which tests and accessibility tools find them.
//
// Threading: user-interface thread only.
#include <QDialog>

#include <array>

#include "platform/kit/dialogs/choose_color.h"

class HueSatField;
class LumBar;
class QFrame;
class QLineEdit;
class QPushButton;

class ColorDialog : public QDialog {
 public:
  explicit ColorDialog(const CHOOSECOLORW& cc);

  COLORREF Color() const;
  const std::array<COLORREF, kCustomColorCount>& CustomColors() const { return custom_; }

 private:
  enum Number { kHue, kSat, kLum, kRed, kGreen, kBlue, kNumberCount };

  QWidget* MakeSwatches();
  QWidget* MakeDefinition();
  QPushButton* MakeSwatch(const QString& name, COLORREF color);
  void ShowDefinition();
  void AddCustom();
  void OnNumberEdited(Number which);
  void SetRgb(COLORREF color);
  void SetHls(int hue, int lum, int sat);
  void ShowNumbers(int skip);

  std::array<COLORREF, kCustomColorCount> custom_{};
  std::array<QPushButton*, kCustomColorCount> customSwatches_{};
  std::array<QLineEdit*, kNumberCount> numbers_{};
  int customSlot_ = 0;
  int hue_ = 0, lum_ = 0, sat_ = 0;
  COLORREF color_ = 0;
  QWidget* definition_ = nullptr;
  QPushButton* defineButton_ = nullptr;
  HueSatField* field_ = nullptr;
  LumBar* bar_ = nullptr;
  QFrame* preview_ = nullptr;
};
