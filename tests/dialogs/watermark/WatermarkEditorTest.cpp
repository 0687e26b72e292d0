// The watermark editor from its layout on the test X server, driven through XTest, with the font
// store in a scratch data folder.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QIcon>
#include <QImage>
#include <QStyle>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/paths/app_data_files.h"
#include "app/paths/app_folders.h"
#include "dialogs/watermark/SDlgEditWtmrks.h"
#include "foundation/text/text_convert.h"
#include "platform/kit/controls/combo/SComboBox.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "platform/kit/lang/toolkit_translations.h"
#include "tests/platform/kit/dialogs/file_dialog_texts.h"
#include "tests/platform/kit/dialogs/when_common_dialog_open.h"
#include "tests/platform/kit/dialogs/when_file_dialog_open.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/server_dpi.h"
#include "tests/ui/look_check.h"
#include "tests/ui/program_controls.h"

namespace fs = std::filesystem;
using namespace SOUI;

namespace {

constexpr char kFontDialog[] = "dlg_choose_font";
constexpr wchar_t kDefaultFont[] = L"face:微软雅黑;style:;size:36;flags:0";

class WatermarkEditor : public dialogs_test::DialogOnScreen {
 protected:
  void SetUp() override {
    DialogOnScreen::SetUp();
    if (IsSkipped()) return;
    ui_test::RegisterProgramControls();
    EnsureAppFolders();
  }

  // Opens the font dialog from the editor's time page, confirms `boxes` there (and underline),
  // then clicks `after` in the editor.
  static void ChooseFont(SDlgBase& dlg, XTestInput& input, const kit_test::BoxTexts& boxes, bool underline,
                         const wchar_t* after) {
    const QPoint next = Centre(dlg, after);
    kit_test::WhenCommonDialogOpen(kFontDialog, [boxes, underline, next](QDialog* font) {
      XTestInput keys;
      if (underline) kit_test::ClickChild(font, keys, "chk_underline");
      kit_test::TypeIntoBoxes(font, keys, boxes);
      kit_test::ClickChild(font, keys, "btn_ok");
      kit_test::ClickOnceClosed(font, next);
    });
    Click(dlg, input, L"btn_select_font");
  }

  ScratchHome home_;
};

TEST_F(WatermarkEditor, SavingWithoutAChosenFontTakesTheStoresDefault) {
  SDlgEditWtmrks editor;
  EXPECT_EQ(RunDialog(editor, [](SDlgBase& dlg, XTestInput& input) { Click(dlg, input, L"btn_save"); }),
            SDlgEditWtmrks::kSaved);
  EXPECT_EQ(editor.GetFontString(), kDefaultFont);
  EXPECT_EQ(editor.GetColor(), 0u);
  EXPECT_EQ(editor.GetKind(), WtmrkTime);
  // The first format the list offers.
  EXPECT_EQ(editor.GetContent(), L"%04d-%02d-%02d %02d:%02d:%02d");
}

TEST_F(WatermarkEditor, AChosenFontGivesItsFlagsAndStaysForTheNextEditorEvenWhenClosed) {
  const struct {
    const char* style;
    bool underline;
    const wchar_t* font;
  } cases[] = {
      {"Bold Italic", false, L"face:DejaVu Serif;style:;size:24;flags:3"},
      {"Book", true, L"face:DejaVu Serif;style:;size:24;flags:4"},
  };
  // The store starts on 24 points, which the font dialog opens on.
  {
    CFileFontSetting store(GetFontConfigPath());
    store.chooseFont.iPointSize = 240;
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    {
      SDlgEditWtmrks editor;
      const INT_PTR closed = RunDialog(editor, [&c](SDlgBase& dlg, XTestInput& input) {
        ChooseFont(dlg, input, {{"edit_family", "DejaVu Serif"}, {"edit_style", c.style}},
                   c.underline, L"btn_close");
      });
      EXPECT_EQ(closed, SDlgOption::kClosed);
      EXPECT_EQ(editor.GetFontString(), c.font);
    }
    SDlgEditWtmrks next;
    EXPECT_EQ(RunDialog(next, [](SDlgBase& dlg, XTestInput& input) { Click(dlg, input, L"btn_save"); }),
              SDlgEditWtmrks::kSaved);
    EXPECT_EQ(next.GetFontString(), c.font);
  }
  EXPECT_TRUE(fs::exists(WideToUtf8Str(GetFontConfigPath())));
}

TEST_F(WatermarkEditor, ATypedSizeIsKeptWithinTheBound) {
  const struct {
    const char* typed;
    const wchar_t* font;
  } cases[] = {
      {"100", L"face:DejaVu Serif;style:;size:100;flags:0"},
      {"900", L"face:DejaVu Serif;style:;size:500;flags:0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SDlgEditWtmrks editor;
    EXPECT_EQ(RunDialog(editor,
                        [&c](SDlgBase& dlg, XTestInput& input) {
                          ChooseFont(dlg, input, {{"edit_family", "DejaVu Serif"}, {"edit_style", "Book"},
                                                  {"edit_size", c.typed}},
                                     false, L"btn_save");
                        }),
              SDlgEditWtmrks::kSaved);
    EXPECT_EQ(editor.GetFontString(), c.font);
  }
}

TEST_F(WatermarkEditor, PicturesAreMeasuredBeforeTheyAreTaken) {
  const fs::path folder = home_.Root();
  auto picture = [&folder](const char* name, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    EXPECT_TRUE(image.save(QString::fromStdString((folder / name).string()), "PNG"));
    return Utf8ToWideStr((folder / name).string());
  };
  const std::wstring square = picture("square.png", 1000, 1000);
  const std::wstring wide = picture("wide.png", 1001, 10);
  const std::wstring fake = Utf8ToWideStr((folder / "fake.png").string());
  std::ofstream(WideToUtf8Str(fake)) << "not a picture";

  const struct {
    std::wstring path;
    bool taken;
    std::vector<std::wstring> refusal;
  } cases[] = {
      {square, true, {}},
      {wide, false, {L"上传图片失败，图片尺寸过大，请重新选择图片上传。", L"（仅支持小于1000x1000的图片）！"}},
      {fake, false, {L"文件加载失败！", fake}},
  };
  SDlgEditWtmrks editor;
  editor.SetKind(WtmrkImage);
  std::vector<std::wstring> shown;
  editor.SetRefusalReport([&shown](const std::vector<std::wstring>& lines) { shown = lines; });
  RunDialog(editor, [&](SDlgBase& dlg, XTestInput& input) {
    SWindow* path = dlg.FindChildByName(L"edit_image_path");
    SWindow* save = dlg.FindChildByName(L"btn_save");
    EXPECT_TRUE(save->IsDisabled());
    for (const auto& c : cases) {
      shown.clear();
      EXPECT_EQ(editor.TakeImage(c.path), c.taken);
      EXPECT_EQ(shown, c.refusal);
      // A refused picture leaves the one taken before.
      EXPECT_EQ(path->GetWindowText(), square);
    }
    EXPECT_FALSE(save->IsDisabled());
    Click(dlg, input, L"btn_save");
  });
  EXPECT_EQ(editor.GetContent(), square);
}

TEST_F(WatermarkEditor, ThePicturePickerSpeaksChineseAndOpensInPicturesThenWhereThePictureWasTaken) {
  ASSERT_TRUE(InstallToolkitTranslations(kInterfaceLocale));
  const fs::path pictures = home_.Root() / "Pictures", elsewhere = home_.Root() / "elsewhere";
  fs::create_directories(pictures);
  fs::create_directories(elsewhere);
  const QString picture = QString::fromStdString((elsewhere / "mark.png").string());
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(picture, "PNG"));

  std::vector<std::string> opened;
  QStringList english{QStringLiteral("not shown")};
  for (int run = 0; run < 2; ++run) {
    SDlgEditWtmrks editor;
    editor.SetKind(WtmrkImage);
    RunDialog(editor, [&](SDlgBase& dlg, XTestInput& input) {
      kit_test::WhenFileDialogOpen([&](QFileDialog* picker) {
        opened.push_back(picker->directory().absolutePath().toStdString());
        english = kit_test::UntranslatedTexts(picker);
        picker->selectFile(picture);
        static_cast<QDialog*>(picker)->accept();
      });
      Click(dlg, input, L"btn_select_image");
      EXPECT_TRUE(VELMARIS_WAIT_FOR(dlg.FindChildByName(L"edit_image_path")->GetWindowText() ==
                                        picture.toStdWString(), 5000));
      dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(english.isEmpty()) << english.join(u'|').toStdString();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{pictures.string(), elsewhere.string()}));
}

// Without a pictures folder the picker opens in the home folder, not in the program's own (the
// working directory); its icons are at least as tall as the letters beside them, on a desktop at
// 100 %, 150 % and 200 % alike (the larger two in a process of their own, started on that scale).
TEST_F(WatermarkEditor, WithoutAPicturesFolderThePickerOpensAtHomeWithIconsOfItsLettersSize) {
  if (!InAScaledRun()) {
    for (int dpi : {144, 192}) {
      SCOPED_TRACE(dpi);
      ServerDpi scaled(dpi);
      EXPECT_EQ(RunThisTestAgain({"QT_ENABLE_HIGHDPI_SCALING=0"}), 0);
    }
  }
  ASSERT_FALSE(fs::exists(home_.Root() / "Pictures"));
  std::string opened;
  std::vector<std::string> small;
  SDlgEditWtmrks editor;
  editor.SetKind(WtmrkImage);
  RunDialog(editor, [&](SDlgBase& dlg, XTestInput& input) {
    kit_test::WhenFileDialogOpen([&](QFileDialog* picker) {
      opened = picker->directory().absolutePath().toStdString();
      // The places at the side ("计算机" and the home folder) and the list of files.
      for (const char* name : {"sidebar", "treeView"}) {
        auto* view = picker->findChild<QAbstractItemView*>(QString::fromLatin1(name));
        if (!view) {
          small.push_back(std::string(name) + " missing");
          continue;
        }
        const int letters = view->fontMetrics().ascent();
        // A view not given a size draws its icons at the style's small size; an icon is drawn no
        // larger than its largest picture.
        const int room = view->iconSize().isValid() ? view->iconSize().height()
                                                    : view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < std::min(view->model()->rowCount(root), 3); ++row) {
          const QModelIndex place = view->model()->index(row, 0, root);
          const int drawn = place.data(Qt::DecorationRole).value<QIcon>().actualSize(QSize(room, room)).height();
          if (drawn < letters)
            small.push_back(std::string(name) + " " + place.data().toString().toStdString() + ": icon " +
                            std::to_string(drawn) + " beside letters " + std::to_string(letters));
        }
      }
      picker->reject();
    });
    Click(dlg, input, L"btn_select_image");
    EXPECT_TRUE(VELMARIS_WAIT_FOR(!opened.empty(), 5000));
    dlg.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(opened, home_.Root().string());
  EXPECT_TRUE(small.empty()) << ::testing::PrintToString(small);
}

// The editor for a new text watermark as a person sees it: the input row right under the kind
// radios, no text cut.
TEST_F(WatermarkEditor, LooksAsItsGoldenGrabWithTheInputRowUnderTheKinds) {
  SDlgEditWtmrks editor;
  editor.SetKind(WtmrkText);
  RunDialog(editor, [](SDlgBase& dlg, XTestInput& input) {
    input.MovePointer(0, 0);  // nothing hovered
    const int kindsBottom = dlg.FindChildByName(L"wnd_select_wtmark")->GetWindowRect().bottom;
    EXPECT_LE(dlg.FindChildByName(L"edit_text")->GetWindowRect().top - kindsBottom, 24);
    EXPECT_EQ(ui_test::CutTexts(dlg.GetRoot()).join(u'\n').toStdString(), "");
    constexpr int kShadow = 7;
    EXPECT_TRUE(MatchesGolden(ui_test::SettledGrab(ui_test::ScreenRect(dlg, kShadow)),
                              WATERMARK_GOLDEN_DIR "/watermark_editor.png", "watermark_editor"));
    dlg.EndDialog(IDCANCEL);
  });
}

TEST_F(WatermarkEditor, EditModeShowsTheFixedKindAndTheStoredFormat) {
  SDlgEditWtmrks editor;
  editor.SetKind(WtmrkTime);
  editor.SetContent(L"%04d/%02d/%02d %02d/%02d");
  editor.SetEditMode(true);
  RunDialog(editor, [](SDlgBase& dlg, XTestInput& input) {
    EXPECT_FALSE(dlg.FindChildByName(L"wnd_select_wtmark")->IsVisible(TRUE));
    EXPECT_TRUE(dlg.FindChildByName(L"wnd_tip_wtmark")->IsVisible(TRUE));
    EXPECT_EQ(dlg.FindChildByName(L"txt_wtmrk_type")->GetWindowText(), L"时间水印");
    auto* formats = dlg.FindChildByName2<SComboBox>(L"cbx_time");
    EXPECT_EQ(formats->GetLBText(formats->GetCurSel()), L"yyyy/mm/dd hh/mm");
    Click(dlg, input, L"btn_close");
  });
}

}  // namespace
