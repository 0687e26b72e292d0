#include "platform/kit/dialogs/color_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "platform/kit/dialogs/color_field.h"
#include "platform/kit/dialogs/common_dialog_window.h"

namespace {

constexpr int kSwatchSize = 20;
constexpr int kBasicColumns = 8;
constexpr int kCustomColumns = 8;
constexpr int kPreviewWidth = 60;
// Luminance and saturation (0..kHlsMax) of the rows of the basic colours; the last row is greys.
constexpr int kBasicRows[][2] = {{200, 240}, {160, 240}, {120, 240}, {90, 200}, {60, 240}};
constexpr int kGreyRow[kBasicColumns] = {0, 36, 73, 109, 146, 182, 219, 255};

COLORREF ToColorref(const QColor& c) {
  return static_cast<COLORREF>(c.red() | (c.green() << 8) | (c.blue() << 16));
}
QColor FromColorref(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int Red(COLORREF c) { return c & 0xFF; }
int Green(COLORREF c) { return (c >> 8) & 0xFF; }
int Blue(COLORREF c) { return (c >> 16) & 0xFF; }

QString SwatchStyle(COLORREF c) {
  return QStringLiteral("QPushButton{background:%1;border:1px solid #808080;}"
                        "QPushButton:focus{border:2px solid #000000;}")
      .arg(FromColorref(c).name());
}

int Rounded(double v) { return static_cast<int>(std::lround(v)); }

// A caption with its letter marked ("&B") names the control it leads to: a label without a buddy
// shows the "&" as text instead of underlining the letter, and its Alt key reaches nothing.
QLabel* Caption(const QString& text, QWidget* buddy) {
  auto* caption = new QLabel(text);
  caption->setBuddy(buddy);
  return caption;
}

}  // namespace

ColorDialog::ColorDialog(const CHOOSECOLORW& cc) {
  setObjectName(QStringLiteral("dlg_choose_color"));
  std::fill(custom_.begin(), custom_.end(), 0x00FFFFFF);
  if (cc.lpCustColors) std::copy(cc.lpCustColors, cc.lpCustColors + kCustomColorCount, custom_.begin());
  auto* row = new QHBoxLayout(this);
  row->addWidget(MakeSwatches());
  row->addWidget(definition_ = MakeDefinition());
  const bool fullOpen = (cc.Flags & CC_FULLOPEN) != 0;
  definition_->setVisible(fullOpen);
  defineButton_->setEnabled(!fullOpen);
  SetRgb((cc.Flags & CC_RGBINIT) ? (cc.rgbResult & 0x00FFFFFF) : 0);
  row->setSizeConstraint(QLayout::SetFixedSize);
}

COLORREF ColorDialog::Color() const { return color_; }

QPushButton* ColorDialog::MakeSwatch(const QString& name, COLORREF color) {
  auto* swatch = new QPushButton;
  swatch->setObjectName(name);
  swatch->setFixedSize(kSwatchSize, kSwatchSize);
  swatch->setStyleSheet(SwatchStyle(color));
  return swatch;
}

QWidget* ColorDialog::MakeSwatches() {
  auto* half = new QWidget;
  auto* column = new QVBoxLayout(half);
  auto* basic = new QGridLayout;
  int index = 0;
  auto addBasic = [&](int r, int c, COLORREF color) {
    QPushButton* swatch = MakeSwatch(QStringLiteral("basic_%1").arg(index++), color);
    connect(swatch, &QPushButton::clicked, this, [this, color] { SetRgb(color); });
    basic->addWidget(swatch, r, c);
  };
  for (int r = 0; r < static_cast<int>(std::size(kBasicRows)); ++r) {
    for (int c = 0; c < kBasicColumns; ++c)
      addBasic(r, c, ToColorref(FromHls(c * kHlsMax / kBasicColumns, kBasicRows[r][0], kBasicRows[r][1])));
  }
  for (int c = 0; c < kBasicColumns; ++c)
    addBasic(static_cast<int>(std::size(kBasicRows)), c, ToColorref(QColor(kGreyRow[c], kGreyRow[c], kGreyRow[c])));
  column->addWidget(Caption(QStringLiteral("基本颜色(&B):"), basic->itemAt(0)->widget()));
  column->addLayout(basic);
  auto* custom = new QGridLayout;
  for (int i = 0; i < kCustomColorCount; ++i) {
    QPushButton* swatch = MakeSwatch(QStringLiteral("custom_%1").arg(i), custom_[i]);
    connect(swatch, &QPushButton::clicked, this, [this, i] {
      customSlot_ = i;
      SetRgb(custom_[i]);
    });
    customSwatches_[i] = swatch;
    custom->addWidget(swatch, i / kCustomColumns, i % kCustomColumns);
  }
  column->addWidget(Caption(QStringLiteral("自定义颜色(&C):"), customSwatches_.front()));
  column->addLayout(custom);
  defineButton_ = new QPushButton(QStringLiteral("规定自定义颜色(&D) >>"));
  defineButton_->setObjectName(QStringLiteral("btn_define"));
  connect(defineButton_, &QPushButton::clicked, this, &ColorDialog::ShowDefinition);
  column->addWidget(defineButton_);
  column->addLayout(OkCancelRow(*this));
  return half;
}

QWidget* ColorDialog::MakeDefinition() {
  auto* half = new QWidget;
  auto* column = new QVBoxLayout(half);
  auto* pickers = new QHBoxLayout;
  field_ = new HueSatField(half);
  field_->onPick = [this](int hue, int sat) { SetHls(hue, lum_, sat); };
  bar_ = new LumBar(half);
  bar_->onPick = [this](int lum) { SetHls(hue_, lum, sat_); };
  pickers->addWidget(field_);
  pickers->addWidget(bar_);
  column->addLayout(pickers);
  auto* numbers = new QGridLayout;
  preview_ = new QFrame;
  preview_->setObjectName(QStringLiteral("wnd_preview"));
  preview_->setFixedWidth(kPreviewWidth);
  preview_->setFrameShape(QFrame::Box);
  numbers->addWidget(preview_, 0, 0, 3, 1);
  numbers->addWidget(new QLabel(QStringLiteral("颜色|纯色")), 3, 0);
  const char* names[kNumberCount] = {"edit_hue", "edit_sat", "edit_lum", "edit_red", "edit_green", "edit_blue"};
  const char* labels[kNumberCount] = {"色调(&E):", "饱和度(&S):", "亮度(&L):", "红(&R):", "绿(&G):", "蓝(&U):"};
  for (int i = 0; i < kNumberCount; ++i) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(names[i]));
    edit->setValidator(new QIntValidator(0, i < kRed ? kHlsMax : 255, edit));
    edit->setMaxLength(3);
    edit->setFixedWidth(40);
    connect(edit, &QLineEdit::textEdited, this, [this, i] { OnNumberEdited(static_cast<Number>(i)); });
    auto* label = new QLabel(QString::fromUtf8(labels[i]));
    label->setBuddy(edit);
    numbers->addWidget(label, i % 3, 1 + (i / 3) * 2);
    numbers->addWidget(edit, i % 3, 2 + (i / 3) * 2);
    numbers_[i] = edit;
  }
  column->addLayout(numbers);
  auto* add = new QPushButton(QStringLiteral("添加到自定义颜色(&A)"));
  add->setObjectName(QStringLiteral("btn_add_custom"));
  connect(add, &QPushButton::clicked, this, &ColorDialog::AddCustom);
  column->addWidget(add);
  column->addStretch();
  return half;
}

void ColorDialog::ShowDefinition() {
  definition_->setVisible(true);
  defineButton_->setEnabled(false);
}

void ColorDialog::AddCustom() {
  custom_[customSlot_] = color_;
  customSwatches_[customSlot_]->setStyleSheet(SwatchStyle(color_));
  customSlot_ = (customSlot_ + 1) % kCustomColorCount;
}

void ColorDialog::OnNumberEdited(Number which) {
  auto value = [this](Number n) { return numbers_[n]->text().toInt(); };
  if (which < kRed) {
    SetHls(value(kHue), value(kLum), value(kSat));
  } else {
    const int r = std::min(value(kRed), 255), g = std::min(value(kGreen), 255), b = std::min(value(kBlue), 255);
    SetRgb(static_cast<COLORREF>(r | (g << 8) | (b << 16)));
  }
  ShowNumbers(which);
}

void ColorDialog::SetRgb(COLORREF color) {
  color_ = color;
  const QColor c = FromColorref(color);
  // A grey has no hue of its own: the field keeps the last one.
  if (c.hslHue() >= 0) hue_ = Rounded(c.hslHue() * kHlsMax / 360.0);
  sat_ = Rounded(c.hslSaturation() * kHlsMax / 255.0);
  lum_ = Rounded(c.lightness() * kHlsMax / 255.0);
  ShowNumbers(-1);
}

void ColorDialog::SetHls(int hue, int lum, int sat) {
  hue_ = std::clamp(hue, 0, kHlsMax);
  lum_ = std::clamp(lum, 0, kHlsMax);
  sat_ = std::clamp(sat, 0, kHlsMax);
  color_ = ToColorref(FromHls(hue_, lum_, sat_));
  ShowNumbers(-1);
}

void ColorDialog::ShowNumbers(int skip) {
  const int values[kNumberCount] = {hue_, sat_, lum_, Red(color_), Green(color_), Blue(color_)};
  for (int i = 0; i < kNumberCount; ++i) {
    // The box being typed in keeps its text (and its caret).
    if (i == skip) continue;
    numbers_[i]->setText(QString::number(values[i]));
  }
  field_->SetHueSat(hue_, sat_);
  bar_->SetHls(hue_, lum_, sat_);
  preview_->setStyleSheet(QStringLiteral("QFrame{background:%1;}").arg(FromColorref(color_).name()));
}
