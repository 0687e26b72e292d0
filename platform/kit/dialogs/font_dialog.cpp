#include "platform/kit/dialogs/font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSizePolicy>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/fonts/font_faces.h"
#include "platform/fonts/font_size_bound.h"
#include "platform/kit/dialogs/choose_font.h"
#include "platform/kit/dialogs/common_dialog_window.h"

namespace {

constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int kDefaultPoints = 12;
// The lists' and the sample's least sizes at 96 pixels per inch (a list's is the toolkit's own
// wish for a scrolled view). The toolkit's scaling is off, so its fonts grow with the screen's
// DPI and these sizes must grow with them, or a list at 200 % cuts its names.
constexpr QSize kListSize{256, 192};
constexpr QSize kSampleSize{200, 60};
constexpr LONG kWeightNormal = 400;
constexpr LONG kWeightBold = 700;
constexpr LONG kBoldFrom = 600;

struct NamedColor {
  const char* name;
  DWORD rgb;  // 0x00BBGGRR
};
// The sixteen colours of the 4-bit palette, darker half first.
constexpr NamedColor kTextColors[] = {
    {"黑色", 0x000000},   {"褐红色", 0x000080}, {"绿色", 0x008000},   {"橄榄色", 0x008080},
    {"深蓝色", 0x800000}, {"紫色", 0x800080},   {"水鸭色", 0x808000}, {"灰色", 0x808080},
    {"银色", 0xC0C0C0},   {"红色", 0x0000FF},   {"酸橙色", 0x00FF00}, {"黄色", 0x00FFFF},
    {"蓝色", 0xFF0000},   {"紫红色", 0xFF00FF}, {"水绿色", 0xFFFF00}, {"白色", 0xFFFFFF}};

QSize AtScreenScale(QSize size) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  return QSize(qRound(size.width() * dpi / 96.0), qRound(size.height() * dpi / 96.0));
}

// Selects the first item that begins with the box's text (any case) and shows it.
void SelectByPrefix(QListWidget* list, const QString& text) {
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
      const QSignalBlocker quiet(list);
      list->setCurrentRow(i);
      list->scrollToItem(list->item(i));
      return;
    }
  }
}

// The size the records say: the chooser's points, else the font record's height (a record made
// without points), else the default.
int OpeningPoints(const CHOOSEFONTW& cf) {
  if (!(cf.Flags & CF_INITTOLOGFONTSTRUCT)) return kDefaultPoints;
  if (cf.iPointSize > 0) return HeldFontPoints((HeldFontTenths(cf.iPointSize) + 5) / 10);
  if (cf.lpLogFont && cf.lpLogFont->lfHeight != 0) return FontRecordPoints(cf.lpLogFont->lfHeight);
  return kDefaultPoints;
}

QString FaceOf(const CHOOSEFONTW& cf) {
  if (!(cf.Flags & CF_INITTOLOGFONTSTRUCT) || !cf.lpLogFont) return {};
  const std::wstring stored(cf.lpLogFont->lfFaceName);
  const std::wstring matched = MatchFontFamily(ResolveStoredFace(stored));
  return QString::fromStdWString(matched.empty() ? stored : matched);
}

}  // namespace

FontDialog::FontDialog(const CHOOSEFONTW& cf) : effects_((cf.Flags & CF_EFFECTS) != 0) {
  setObjectName(QStringLiteral("dlg_choose_font"));
  auto* column = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  families_ = AddChooser(grid, 0, QStringLiteral("字体(&F):"), "edit_family", "list_family", familyEdit_);
  styles_ = AddChooser(grid, 1, QStringLiteral("字形(&Y):"), "edit_style", "list_style", styleEdit_);
  sizes_ = AddChooser(grid, 2, QStringLiteral("大小(&S):"), "edit_size", "list_size", sizeEdit_);
  sizeEdit_->setValidator(new QIntValidator(kLeastFontPoints, kMostFontPoints, sizeEdit_));
  column->addLayout(grid);
  families_->addItems(QFontDatabase::families());
  for (int size : kSizes) sizes_->addItem(QString::number(size));

  auto* lower = new QHBoxLayout;
  auto* effects = new QGroupBox(QStringLiteral("效果"));
  auto* effectsColumn = new QVBoxLayout(effects);
  strikeOut_ = new QCheckBox(QStringLiteral("删除线(&K)"));
  strikeOut_->setObjectName(QStringLiteral("chk_strikeout"));
  underline_ = new QCheckBox(QStringLiteral("下划线(&U)"));
  underline_->setObjectName(QStringLiteral("chk_underline"));
  color_ = new QComboBox;
  color_->setObjectName(QStringLiteral("combo_color"));
  for (const NamedColor& c : kTextColors) color_->addItem(QString::fromUtf8(c.name), QVariant::fromValue(c.rgb));
  effectsColumn->addWidget(strikeOut_);
  effectsColumn->addWidget(underline_);
  auto* colorCaption = new QLabel(QStringLiteral("颜色(&C):"));
  colorCaption->setBuddy(color_);  // a label without a buddy shows its "&" instead of underlining
  effectsColumn->addWidget(colorCaption);
  effectsColumn->addWidget(color_);
  effects->setVisible(effects_);
  lower->addWidget(effects);
  auto* sampleBox = new QGroupBox(QStringLiteral("示例"));
  auto* sampleColumn = new QVBoxLayout(sampleBox);
  sample_ = new QLabel(QStringLiteral("AaBbYyZz 微软中文"));
  sample_->setObjectName(QStringLiteral("txt_sample"));
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setMinimumSize(AtScreenScale(kSampleSize));
  // The sample shows what fits: a large size must not push the dialog off the screen.
  sample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  sampleColumn->addWidget(sample_);
  lower->addWidget(sampleBox, 1);
  column->addLayout(lower);

  column->addLayout(OkCancelRow(*this));

  connect(families_, &QListWidget::currentTextChanged, this, [this](const QString& family) {
    familyEdit_->setText(family);
    FillStyles();
  });
  connect(styles_, &QListWidget::currentTextChanged, this, [this](const QString& style) {
    styleEdit_->setText(style);
    ShowSample();
  });
  connect(sizes_, &QListWidget::currentTextChanged, this, [this](const QString& size) {
    sizeEdit_->setText(size);
    ShowSample();
  });
  connect(familyEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    SelectByPrefix(families_, text);
    FillStyles();
  });
  connect(styleEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    SelectByPrefix(styles_, text);
    ShowSample();
  });
  connect(sizeEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // A size the bound or the default replaces shows as the size that will be used (an empty box
    // is left to be typed into).
    if (!text.isEmpty() && text.toInt() != PointSize()) sizeEdit_->setText(QString::number(PointSize()));
    SelectByPrefix(sizes_, sizeEdit_->text());
    ShowSample();
  });
  for (QCheckBox* box : {strikeOut_, underline_}) connect(box, &QCheckBox::toggled, this, &FontDialog::ShowSample);
  connect(color_, &QComboBox::currentIndexChanged, this, &FontDialog::ShowSample);

  // The starting choice.
  const QString face = FaceOf(cf);
  const LOGFONTW* lf = (cf.Flags & CF_INITTOLOGFONTSTRUCT) ? cf.lpLogFont : nullptr;
  const auto matches = families_->findItems(face, Qt::MatchFixedString);
  families_->setCurrentItem(matches.isEmpty() ? families_->item(0) : matches.first());
  const bool bold = lf && lf->lfWeight >= kBoldFrom;
  const bool italic = lf && lf->lfItalic;
  const QString family = familyEdit_->text();
  for (int i = 0; i < styles_->count(); ++i) {
    const QString style = styles_->item(i)->text();
    if (QFontDatabase::bold(family, style) == bold && QFontDatabase::italic(family, style) == italic) {
      styles_->setCurrentRow(i);
      break;
    }
  }
  sizeEdit_->setText(QString::number(OpeningPoints(cf)));
  SelectByPrefix(sizes_, sizeEdit_->text());
  if (lf) {
    underline_->setChecked(lf->lfUnderline != 0);
    strikeOut_->setChecked(lf->lfStrikeOut != 0);
  }
  const int colorIndex = color_->findData(QVariant::fromValue(cf.rgbColors & 0x00FFFFFF));
  color_->setCurrentIndex(colorIndex >= 0 ? colorIndex : 0);
  ShowSample();
}

QListWidget* FontDialog::AddChooser(QGridLayout* grid, int column, const QString& label, const char* editName,
                                    const char* listName, QLineEdit*& edit) {
  edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(editName));
  auto* list = new QListWidget;
  list->setObjectName(QString::fromLatin1(listName));
  list->setMinimumSize(AtScreenScale(kListSize));
  auto* caption = new QLabel(label);
  caption->setBuddy(edit);
  grid->addWidget(caption, 0, column);
  grid->addWidget(edit, 1, column);
  grid->addWidget(list, 2, column);
  return list;
}

void FontDialog::FillStyles() {
  const QString keep = styleEdit_->text();
  const QSignalBlocker quiet(styles_);
  styles_->clear();
  styles_->addItems(QFontDatabase::styles(familyEdit_->text()));
  const auto same = styles_->findItems(keep, Qt::MatchFixedString);
  styles_->setCurrentItem(same.isEmpty() ? styles_->item(0) : same.first());
  if (styles_->currentItem()) styleEdit_->setText(styles_->currentItem()->text());
  ShowSample();
}

int FontDialog::PointSize() const {
  const int points = sizeEdit_->text().toInt();
  return points > 0 ? HeldFontPoints(points) : kDefaultPoints;
}

void FontDialog::ShowSample() {
  QFont font = QFontDatabase::font(familyEdit_->text(), styleEdit_->text(), PointSize());
  font.setUnderline(effects_ && underline_->isChecked());
  font.setStrikeOut(effects_ && strikeOut_->isChecked());
  sample_->setFont(font);
  const DWORD rgb = effects_ ? color_->currentData().value<DWORD>() : 0;
  sample_->setStyleSheet(QStringLiteral("color: rgb(%1,%2,%3);").arg(rgb & 0xFF).arg((rgb >> 8) & 0xFF).arg((rgb >> 16) & 0xFF));
}

void FontDialog::WriteChoice(CHOOSEFONTW& cf) const {
  const QString family = familyEdit_->text();
  const QString style = styleEdit_->text();
  const bool bold = QFontDatabase::bold(family, style);
  const bool italic = QFontDatabase::italic(family, style);
  const int points = PointSize();
  cf.iPointSize = points * 10;
  cf.nFontType = static_cast<WORD>((bold ? BOLD_FONTTYPE : REGULAR_FONTTYPE) | (italic ? ITALIC_FONTTYPE : 0) | SCREEN_FONTTYPE);
  if (effects_) cf.rgbColors = color_->currentData().value<DWORD>();
  LOGFONTW* lf = cf.lpLogFont;
  if (!lf) return;
  lf->lfHeight = FontRecordHeight(points);
  lf->lfWidth = 0;
  lf->lfWeight = bold ? kWeightBold : kWeightNormal;
  lf->lfItalic = italic ? 1 : 0;
  lf->lfUnderline = effects_ && underline_->isChecked() ? 1 : 0;
  lf->lfStrikeOut = effects_ && strikeOut_->isChecked() ? 1 : 0;
  const std::wstring face = family.toStdWString().substr(0, LF_FACESIZE - 1);
  std::fill(std::begin(lf->lfFaceName), std::end(lf->lfFaceName), L'\0');
  std::copy(face.begin(), face.end(), lf->lfFaceName);
}
