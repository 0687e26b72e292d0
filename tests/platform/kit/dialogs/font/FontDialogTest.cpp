// The font dialog on the test X server, answered through XTest, with the records it fills read
// back field by field.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fonts/font_size_bound.h"
#include "platform/kit/render/render_objects.h"
#include "platform/kit/dialogs/choose_font.h"
#include "tests/platform/kit/dialogs/when_common_dialog_open.h"
#include "tests/support/server_dpi.h"
#include "tests/platform/kit/kit_test_app.h"

namespace {

constexpr char kFontDialog[] = "dlg_choose_font";
// The family the test's fontconfig gives a name longer than a font record holds.
constexpr wchar_t kLongFamily[] = L"DejaVu Sans Mono With A Long Family Name";

void SetFace(LOGFONTW& lf, const std::wstring& face) {
  std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
  face.substr(0, LF_FACESIZE - 1).copy(lf.lfFaceName, LF_FACESIZE - 1);
}

class FontDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    kit_test::App();
    lf_ = LOGFONTW{};
    lf_.lfHeight = -24;
    lf_.lfWeight = 400;
    SetFace(lf_, L"DejaVu Serif");
    cf_ = CHOOSEFONTW{};
    cf_.lStructSize = 60;
    cf_.lpLogFont = &lf_;
    cf_.iPointSize = 180;
    cf_.rgbColors = 0x00FFFFFF;
    cf_.nFontType = REGULAR_FONTTYPE;
    cf_.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_APPLY;
  }

  // The family the dialog opens on for the records as they are; the dialog is then cancelled.
  std::wstring OpeningFamily() {
    std::wstring family;
    kit_test::WhenCommonDialogOpen(kFontDialog, [&family](QDialog* dialog) {
      family = dialog->findChild<QLineEdit*>(QStringLiteral("edit_family"))->text().toStdWString();
      dialog->reject();
    });
    EXPECT_FALSE(ChooseFontW(&cf_));
    return family;
  }

  LOGFONTW lf_;
  CHOOSEFONTW cf_;
};

TEST_F(FontDialog, ConfirmedChoiceFillsBothRecords) {
  kit_test::WhenCommonDialogOpen(kFontDialog, [](QDialog* dialog) {
    XTestInput input;
    kit_test::ClickChild(dialog, input, "chk_underline");
    // The colour list opens on white; red is six above it.
    kit_test::ClickChild(dialog, input, "combo_color");
    for (int i = 0; i < 6; ++i) input.Key(XK_Up);
    input.Key(XK_Return);
    kit_test::TypeIntoBoxes(dialog, input, {{"edit_family", "DejaVu Sans"}, {"edit_style", "Bold"}, {"edit_size", "24"}});
    kit_test::ClickChild(dialog, input, "btn_ok");
  });
  ASSERT_TRUE(ChooseFontW(&cf_));
  struct Field {
    const char* name;
    long long got;
    long long want;
  };
  const Field fields[] = {
      {"lfHeight", lf_.lfHeight, -32},
      {"lfWidth", lf_.lfWidth, 0},
      {"lfWeight", lf_.lfWeight, 700},
      {"lfItalic", lf_.lfItalic, 0},
      {"lfUnderline", lf_.lfUnderline, 1},
      {"lfStrikeOut", lf_.lfStrikeOut, 0},
      {"iPointSize", cf_.iPointSize, 240},
      {"nFontType", cf_.nFontType, BOLD_FONTTYPE | SCREEN_FONTTYPE},
      {"rgbColors", cf_.rgbColors, 0x0000FF},
  };
  for (const Field& f : fields) EXPECT_EQ(f.got, f.want) << f.name;
  EXPECT_EQ(std::wstring(lf_.lfFaceName), L"DejaVu Sans");
}

// A record beyond the bound opens on the bound (the points it holds, or its height when it holds
// none); a size typed beyond it is chosen as the bound, a size of 0 as the default, and a digit that
// takes the size past every size of its length is refused. The box shows the size that will be used.
TEST_F(FontDialog, SizesBeyondTheBoundAreHeldToIt) {
  const struct {
    INT storedTenths;
    LONG storedHeight;
    const char* typed;
    int points;
  } cases[] = {{2147483647, -24, nullptr, kMostFontPoints},
               {0, -2147483647 - 1, nullptr, kMostFontPoints},
               {180, -24, "900", kMostFontPoints},
               {180, -24, "999", kMostFontPoints},
               {180, -24, "0", 12},
               {180, -24, "1638", 163}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "stored");
    cf_.iPointSize = c.storedTenths;
    lf_.lfHeight = c.storedHeight;
    QString opened, shown;
    kit_test::WhenCommonDialogOpen(kFontDialog, [&c, &opened, &shown](QDialog* dialog) {
      XTestInput input;
      auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("edit_size"));
      opened = box->text();
      // Read as OK closes the dialog: every key typed before it has arrived.
      QObject::connect(dialog, &QDialog::finished, box, [box, &shown] { shown = box->text(); });
      if (c.typed) kit_test::TypeIntoBoxes(dialog, input, {{"edit_size", c.typed}});
      kit_test::ClickChild(dialog, input, "btn_ok");
    });
    ASSERT_TRUE(ChooseFontW(&cf_));
    if (!c.typed) {
      EXPECT_EQ(opened, QString::number(kMostFontPoints));
    }
    EXPECT_EQ(shown, QString::number(c.points));
    EXPECT_EQ(cf_.iPointSize, c.points * 10);
    EXPECT_EQ(lf_.lfHeight, -std::lround(c.points * 96 / 72.0));
  }
}

// A size chosen at 100 %, 150 % and 200 % (the X server's Xft.dpi, read as a program starts) opens
// as the same points at each of the three. Each choice and each opening runs this test again in a
// process started on that scale; the records go from one to the next through a file.
constexpr char kRecordsVariable[] = "VELMARIS_FONT_RECORDS";
constexpr char kChooseVariable[] = "VELMARIS_FONT_CHOOSE";

TEST_F(FontDialog, ASizeChosenAtAnyScaleOpensAsTheSamePointsAtEveryScale) {
  if (InAScaledRun()) {
    const std::string records = std::getenv(kRecordsVariable);
    if (const char* points = std::getenv(kChooseVariable)) {
      kit_test::WhenCommonDialogOpen(kFontDialog, [points](QDialog* dialog) {
        XTestInput input;
        kit_test::TypeIntoBoxes(dialog, input, {{"edit_size", points}});
        kit_test::ClickChild(dialog, input, "btn_ok");
      });
      ASSERT_TRUE(ChooseFontW(&cf_));
      std::ofstream(records) << cf_.iPointSize << ' ' << lf_.lfHeight;
      return;
    }
    std::ifstream(records) >> cf_.iPointSize >> lf_.lfHeight;
    QString opened;
    kit_test::WhenCommonDialogOpen(kFontDialog, [&opened](QDialog* dialog) {
      opened = dialog->findChild<QLineEdit*>(QStringLiteral("edit_size"))->text();
      dialog->reject();
    });
    EXPECT_FALSE(ChooseFontW(&cf_));
    std::ofstream(records + ".opened") << opened.toStdString();
    return;
  }
  const struct {
    int dpi;
    const char* chosen;
  } choices[] = {{96, "11"}, {144, "18"}, {192, "36"}};
  const int scales[] = {96, 144, 192};
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("font-records-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string qtOwnScalingOff = "QT_ENABLE_HIGHDPI_SCALING=0";  // as the program runs
  for (const auto& choice : choices) {
    const std::string records = (folder / std::to_string(choice.dpi)).string();
    {
      ServerDpi scaled(choice.dpi);
      ASSERT_EQ(RunThisTestAgain({qtOwnScalingOff, std::string(kRecordsVariable) + "=" + records,
                                  std::string(kChooseVariable) + "=" + choice.chosen}),
                0);
    }
    for (int dpi : scales) {
      SCOPED_TRACE(std::string(choice.chosen) + " pt chosen at " + std::to_string(choice.dpi) + " dpi, opened at " +
                   std::to_string(dpi));
      std::filesystem::remove(records + ".opened");
      ServerDpi scaled(dpi);
      EXPECT_EQ(RunThisTestAgain({qtOwnScalingOff, std::string(kRecordsVariable) + "=" + records}), 0);
      std::string opened;
      std::ifstream(records + ".opened") >> opened;
      EXPECT_EQ(opened, choice.chosen);
    }
  }
  std::filesystem::remove_all(folder);
}

// The dialog grows with the scale as its letters do: at 100 %, 150 % and 200 % the face list shows
// a face's name whole (each scale in a process of its own, started on that scale).
TEST_F(FontDialog, AtEveryScaleTheFaceListShowsANameWhole) {
  const QString face = QStringLiteral("WenQuanYi Micro Hei");
  if (InAScaledRun()) {
    int nameWidth = 0, listWidth = 0;
    kit_test::WhenCommonDialogOpen(kFontDialog, [&](QDialog* dialog) {
      auto* list = dialog->findChild<QListWidget*>(QStringLiteral("list_family"));
      nameWidth = list->fontMetrics().horizontalAdvance(face);
      listWidth = list->viewport()->width();
      dialog->reject();
    });
    EXPECT_FALSE(ChooseFontW(&cf_));
    EXPECT_GT(listWidth, nameWidth) << "the list is " << listWidth << " wide for a name of " << nameWidth;
    return;
  }
  for (int dpi : {96, 144, 192}) {
    SCOPED_TRACE(dpi);
    ServerDpi scaled(dpi);
    EXPECT_EQ(RunThisTestAgain({"QT_ENABLE_HIGHDPI_SCALING=0"}), 0);
  }
}

TEST_F(FontDialog, EveryLabelsLetterTakesTheFocusToItsBoxWithAlt) {
  struct Shortcut {
    XTestInput::KeySym letter;
    const char* box;
    std::string focused = {};
  };
  Shortcut shortcuts[] = {{XK_f, "edit_family"}, {XK_y, "edit_style"}, {XK_s, "edit_size"}, {XK_c, "combo_color"}};
  kit_test::WhenCommonDialogOpen(kFontDialog, [&shortcuts](QDialog* dialog) {
    XTestInput input;
    // The comparison below names a miss.
    for (Shortcut& s : shortcuts) s.focused = kit_test::FocusAfterAlt(input, s.letter, s.box);
    dialog->reject();
  });
  EXPECT_FALSE(ChooseFontW(&cf_));
  for (const Shortcut& s : shortcuts) EXPECT_EQ(s.focused, s.box);
}

TEST_F(FontDialog, CancelLeavesBothRecordsUntouched) {
  const LOGFONTW lfBefore = lf_;
  const CHOOSEFONTW cfBefore = cf_;
  kit_test::WhenCommonDialogOpen(kFontDialog, [](QDialog* dialog) {
    XTestInput input;
    kit_test::ClickChild(dialog, input, "chk_underline");
    kit_test::TypeIntoBoxes(dialog, input, {{"edit_family", "DejaVu Sans"}, {"edit_style", "Bold"}, {"edit_size", "40"}});
    kit_test::ClickChild(dialog, input, "btn_cancel");
  });
  EXPECT_FALSE(ChooseFontW(&cf_));
  EXPECT_EQ(std::memcmp(&lf_, &lfBefore, sizeof(lf_)), 0);
  EXPECT_EQ(std::memcmp(&cf_, &cfBefore, sizeof(cf_)), 0);
}

TEST_F(FontDialog, AStoredFaceOpensOnTheFamilyThatStandsForIt) {
  struct Case {
    std::wstring stored;
    std::wstring opens;
  };
  const Case cases[] = {
      {L"DejaVu Serif", L"DejaVu Serif"},
      // Not installed: fontconfig's choice for a Chinese name is a Chinese font.
      {L"微软雅黑", L"WenQuanYi Micro Hei"},
      // Cut to 31 characters by the record.
      {kLongFamily, kLongFamily},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromStdWString(c.stored).toStdString());
    SetFace(lf_, c.stored);
    EXPECT_EQ(OpeningFamily(), c.opens);
  }
}

TEST_F(FontDialog, TheKitDrawsACutFaceInItsInstalledFamily) {
  SOUI::FontDesc desc;
  desc.face = std::wstring(kLongFamily).substr(0, LF_FACESIZE - 1);
  desc.size = 14;
  const SOUI::IFont font(desc, 100);
  EXPECT_EQ(QFontInfo(font.Font()).family().toStdWString(), kLongFamily);
}

}  // namespace
