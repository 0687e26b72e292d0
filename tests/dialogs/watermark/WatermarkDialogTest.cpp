// The watermark dialog as a person uses it: the empty page, adding through the editor, the limit
// of ten, the selection between list and preview, the logo kept out of both, editing a row in
// place, and no engine.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialogs/watermark/SFlowMaxsize.h"
#include "dialogs/watermark/logo_source.h"
#include "dialogs/watermark/wtmrk_kinds.h"
#include "engine/preview/player/CObsPlayer.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcImg.h"
#include "engine/sources/IRecText.h"
#include "engine/task/IRecTask.h"
#include "platform/kit/controls/tab/STabCtrl.h"
#include "tests/dialogs/watermark/wtmrk_dialog_fixture.h"
#include "tests/platform/kit/dialogs/when_common_dialog_open.h"
#include "tests/ui/look_check.h"
#include "uikit/controls/mclistviewex/SMCListViewEx.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/toast/SDlgToast.h"

namespace fs = std::filesystem;
using namespace SOUI;

namespace {

constexpr wchar_t kFont[] = L"face:DejaVu Sans;style:;size:60;flags:0";

int Page(SDlgOptionWtmrk& dlg) { return dlg.FindChildByName2<STabCtrl>(L"tab_main")->GetCurSel(); }

std::string SelectedName(IRecTask* scene) {
  IRecSrc* selected = scene->GetSelectedSource();
  return selected ? selected->GetName() : std::string();
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class WatermarkDialog : public WtmrkDialogOnEngine {
 protected:
  // A text watermark placed at x, y of the list's canvas.
  std::string AddTextAt(SDlgOptionWtmrk& dlg, const std::wstring& text, float x, float y) {
    dlg.AddEditedWtmrk(WtmrkText, text, kFont, 0);
    const std::string name = list_->GetWtmrkName(list_->GetWtmrkCount() - 1);
    SourceTransform placed;
    placed.x = x;
    placed.y = y;
    list_->GetPreviewTask()->SetSourceTransform(name, placed);
    return name;
  }
};

TEST_F(WatermarkDialog, AWatermarkAddedThroughTheEditorIsListedSelectedAndFramed) {
  SDlgOptionWtmrk dlg(list_, nullptr);
  const INT_PTR result = RunDialog(dlg, [this](SDlgOptionWtmrk& dlg, XTestInput& input) {
    EXPECT_EQ(Page(dlg), SDlgOptionWtmrk::kPageEmpty);
    WhenDialogOver(dlg, [](SDlgBase& editor) {
      XTestInput keys;
      Click(editor, keys, L"rdo_text");
      Click(editor, keys, L"edit_text");
      keys.Type("VELMARIS");
      Click(editor, keys, L"btn_save");
    });
    WhenTrue([this] { return list_->GetWtmrkCount() == 1; },
             [this, &dlg] {
               EXPECT_EQ(Page(dlg), SDlgOptionWtmrk::kPageList);
               EXPECT_EQ(dlg.GetListView()->GetSel(), 0);
               EXPECT_EQ(SelectedName(list_->GetPreviewTask()), list_->GetWtmrkName(0));
               EXPECT_EQ(list_->GetItemText(0), L"VELMARIS");
               XTestInput keys;
               Click(dlg, keys, L"btn_close");
             });
    Click(dlg, input, L"btn_add_wtmrk");
  });
  EXPECT_EQ(result, SDlgOptionWtmrk::kClosed);
  // Written when the dialog ended, not only at shut-down.
  EXPECT_NE(Read(DataFile()).find("text=\"VELMARIS\""), std::string::npos);
}

TEST_F(WatermarkDialog, ASizeTypedInTheFontDialogReachesTheText) {
  SDlgOptionWtmrk dlg(list_, nullptr);
  RunDialog(dlg, [this](SDlgOptionWtmrk& dlg, XTestInput& input) {
    WhenDialogOver(dlg, [](SDlgBase& editor) {
      XTestInput keys;
      Click(editor, keys, L"rdo_text");
      Click(editor, keys, L"edit_text");
      keys.Type("SIZED");
      const QPoint save = Centre(editor, L"btn_save");
      kit_test::WhenCommonDialogOpen("dlg_choose_font", [save](QDialog* font) {
        XTestInput typing;
        kit_test::TypeIntoBoxes(font, typing, {{"edit_family", "DejaVu Sans"}, {"edit_size", "100"}});
        kit_test::ClickChild(font, typing, "btn_ok");
        kit_test::ClickOnceClosed(font, save);
      });
      Click(editor, keys, L"btn_select_font");
    });
    WhenTrue([this] { return list_->GetWtmrkCount() == 1; },
             [this, &dlg] {
               auto* text = dynamic_cast<IRecText*>(list_->GetPreviewTask()->GetSource(list_->GetWtmrkName(0)));
               ASSERT_NE(text, nullptr);
               EXPECT_EQ(text->GetFont(), "face:DejaVu Sans;size:100;flags:0");
               dlg.CloseByRecall();
             });
    Click(dlg, input, L"btn_add_wtmrk");
  });
  EXPECT_NE(Read(DataFile()).find("size:100;"), std::string::npos);
}

// The list as a person sees it: a name too long for its row ends with "…" before the row's
// button; the column against its golden grab (the preview beside it shows the engine's canvas).
TEST_F(WatermarkDialog, TheListLooksAsItsGoldenGrabWithLongNamesEndedBeforeTheirButton) {
  SDlgOptionWtmrk dlg(list_, nullptr);
  RunDialog(dlg, [this](SDlgOptionWtmrk& dlg, XTestInput& input) {
    AddTextAt(dlg, L"VelmarisTextWatermark", 200, 200);
    AddTextAt(dlg, L"logo", 1000, 600);
    dlg.GetListView()->SetSel(-1, TRUE);
    input.MovePointer(0, 0);  // nothing hovered
    EXPECT_EQ(ui_test::CutTexts(dlg.GetRoot()).join(u'\n').toStdString(), "");
    const SOUI::CRect column = dlg.FindChildByName(L"btn_add_wtmrk")->GetParent()->GetWindowRect();
    const QPoint topLeft = dlg.GetNativeWidget()->mapToGlobal(QPoint(column.left, column.top));
    const RECT onScreen{topLeft.x(), topLeft.y(), topLeft.x() + column.Width(), topLeft.y() + column.Height()};
    EXPECT_TRUE(MatchesGolden(ui_test::SettledGrab(onScreen), WATERMARK_GOLDEN_DIR "/watermark_list.png",
                              "watermark_list"));
    dlg.CloseByRecall();
  });
}

TEST_F(WatermarkDialog, TheEleventhIsRefusedWithTheToastAndChangesNothing) {
  SDlgToast toast;
  toast.Create();
  SDlgOptionWtmrk dlg(list_, &toast);
  RunDialog(dlg, [this, &toast](SDlgOptionWtmrk& dlg, XTestInput& input) {
    for (int i = 0; i < SDlgOptionWtmrk::kMaxWtmrks; ++i) dlg.AddEditedWtmrk(WtmrkText, L"n", kFont, 0);
    const size_t sources = list_->GetPreviewTask()->GetSources().size();
    WhenTrue([&toast] { return toast.IsWindowVisible(); },
             [this, &dlg, &toast, sources] {
               ASSERT_FALSE(toast.GetTextWindows().empty());
               EXPECT_EQ(toast.GetTextWindows().front()->GetWindowText(), L"最多可添加10个水印！");
               EXPECT_EQ(CMgrDlgRecall::Instance()->GetTopHwnd(), dlg.m_hWnd) << "no editor opens";
               EXPECT_EQ(list_->GetWtmrkCount(), SDlgOptionWtmrk::kMaxWtmrks);
               EXPECT_EQ(list_->GetPreviewTask()->GetSources().size(), sources);
               dlg.CloseByRecall();
             });
    Click(dlg, input, L"btn_list_add");
    Click(dlg, input, L"btn_add_wtmrk");
  });
  toast.DestroyWindow();
}

TEST_F(WatermarkDialog, SelectionGoesFromListToPreviewAndBack) {
  SDlgOptionWtmrk dlg(list_, nullptr);
  RunDialog(dlg, [this](SDlgOptionWtmrk& dlg, XTestInput&) {
    const std::string first = AddTextAt(dlg, L"WWWW", 200, 200);
    const std::string second = AddTextAt(dlg, L"WWWW", 1000, 600);
    IRecTask* scene = list_->GetPreviewTask();
    dlg.GetListView()->SetSel(0, TRUE);
    EXPECT_EQ(SelectedName(scene), first);
    // A click on the second watermark in the preview selects its row, once its text is drawn.
    WhenTrue(
        [scene, second] {
          const RECT box = scene->GetSourceRect(second);
          return box.right - box.left > 100 && box.bottom - box.top > 40;
        },
        [&dlg, scene, second] {
          const QPoint onSecond = PreviewPoint(dlg, 1040, 630);
          XTestInput pointer;
          pointer.Click(onSecond.x(), onSecond.y());
          WhenTrue([&dlg] { return dlg.GetListView()->GetSel() == 1; },
                   [&dlg, scene, second] {
                     EXPECT_EQ(SelectedName(scene), second);
                     // Empty space (the background, which is never picked) clears the selection.
                     const QPoint empty = PreviewPoint(dlg, 1700, 950);
                     XTestInput keys;
                     keys.Click(empty.x(), empty.y());
                     WhenTrue([&dlg] { return dlg.GetListView()->GetSel() == -1; },
                              [scene, &dlg] {
                                EXPECT_EQ(SelectedName(scene), "");
                                dlg.CloseByRecall();
                              },
                              "cleared");
                   },
                   "second row selected");
        },
        "texts drawn");
  });
}

// The shared logo picture, laid on the preview scene by the mode that shows it.
class WatermarkDialogWithLogo : public WatermarkDialog {
 protected:
  void TearDown() override {
    // The list takes the logo out of its scene as it goes; the logo must go before the engine.
    list_.reset();
    DestroyLogoImageSource();
    WatermarkDialog::TearDown();
  }
};

TEST_F(WatermarkDialogWithLogo, TheLogoIsNeitherPickedInThePreviewNorListed) {
  const fs::path picture = home_.Root() / "logo.png";
  QImage red(200, 100, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(picture.string())));
  auto* logo = dynamic_cast<IRecSrcImg*>(GetLogoImageSource());
  ASSERT_NE(logo, nullptr);
  logo->SetFile(picture.string());
  IRecTask* scene = list_->GetPreviewTask();
  ASSERT_NE(scene->AddSource(logo), nullptr);
  SourceTransform placed;
  placed.x = 1500;
  placed.y = 800;
  scene->SetSourceTransform(logo->GetName(), placed);
  SDlgOptionWtmrk dlg(list_, nullptr);
  RunDialog(dlg, [this, scene, logo](SDlgOptionWtmrk& dlg, XTestInput&) {
    // A selected watermark, so that the click on the logo has a selection to change.
    const std::string text = AddTextAt(dlg, L"WWWW", 200, 200);
    EXPECT_EQ(SelectedName(scene), text);
    EXPECT_EQ(scene->GetSources().back(), logo) << "the logo stays on top of a new watermark";
    WhenTrue(
        [scene, logo] {
          const RECT box = scene->GetSourceRect(logo->GetName());
          return box.right - box.left > 0 && box.bottom - box.top > 0;
        },
        [&dlg, scene, logo, text] {
          const RECT box = scene->GetSourceRect(logo->GetName());
          const QPoint onLogo = PreviewPoint(dlg, (box.left + box.right) / 2.0f, (box.top + box.bottom) / 2.0f);
          XTestInput pointer;
          pointer.Click(onLogo.x(), onLogo.y());
          WhenTrue([scene, text] { return SelectedName(scene) != text; },
                   [&dlg, scene] {
                     EXPECT_EQ(SelectedName(scene), "");
                     EXPECT_EQ(dlg.GetListView()->GetSel(), -1);
                     dlg.CloseByRecall();
                   },
                   "the click taken");
        },
        "logo drawn");
  });
  ASSERT_EQ(list_->GetWtmrkCount(), 1);
  EXPECT_NE(list_->GetWtmrkName(0), logo->GetName());
  EXPECT_EQ(Read(DataFile()).find("logo.png"), std::string::npos);
}

TEST_F(WatermarkDialog, EditingChangesTheTextOnTheSameSourceInItsPlace) {
  SDlgOptionWtmrk dlg(list_, nullptr);
  RunDialog(dlg, [this](SDlgOptionWtmrk& dlg, XTestInput&) {
    const std::string name = AddTextAt(dlg, L"OLD", 300, 400);
    IRecTask* scene = list_->GetPreviewTask();
    scene->SetRotation(name, 90);
    const SourceTransform before = scene->GetSourceTransform(name);
    WhenDialogOver(dlg, [](SDlgBase& editor) {
      EXPECT_EQ(editor.FindChildByName(L"txt_wtmrk_type")->GetWindowText(), L"文字水印");
      XTestInput keys;
      Click(editor, keys, L"edit_text");
      keys.Key(XK_a, XTestInput::kControl);
      keys.Type("NEW");
      Click(editor, keys, L"btn_save");
    });
    list_->RunItemCommand(CAdapterListWtmrk::kCommandEdit, 0);
    ASSERT_EQ(list_->GetWtmrkCount(), 1);
    EXPECT_EQ(list_->GetWtmrkName(0), name);
    EXPECT_EQ(dynamic_cast<IRecText*>(scene->GetSource(name))->GetText(), "NEW");
    EXPECT_EQ(list_->GetItemText(0), L"NEW");
    const SourceTransform after = scene->GetSourceTransform(name);
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_FLOAT_EQ(after.rotation, before.rotation);
    EXPECT_FLOAT_EQ(after.scaleX, before.scaleX);
    dlg.CloseByRecall();
  });
}

TEST_F(WatermarkDialog, WithoutAStartedEngineItOpensEmptyAndLeavesTheFile) {
  const std::string stored = "<content><task type=\"0\"><text text=\"keep\" type=\"5\"/></task></content>\n";
  std::ofstream(DataFile()) << stored;
  // A list made while the engine had not started has no scene.
  CObsEngine* engine = CObsEngine::GetInstance();
  const int state = engine->initState;
  engine->initState = CObsEngine::kNotBuilt;
  auto noScene = std::make_shared<CAdapterListWtmrk>();
  engine->initState = state;
  ASSERT_EQ(noScene->GetPreviewTask(), nullptr);
  {
    SDlgOptionWtmrk dlg(noScene, nullptr);
    EXPECT_EQ(RunDialog(dlg,
                        [](SDlgOptionWtmrk& dlg, XTestInput& input) {
                          EXPECT_EQ(Page(dlg), SDlgOptionWtmrk::kPageEmpty);
                          Click(dlg, input, L"btn_add_wtmrk");
                          Click(dlg, input, L"btn_close");
                        }),
              SDlgOptionWtmrk::kClosed);
  }
  noScene.reset();
  EXPECT_EQ(Read(DataFile()), stored);
}

}  // namespace
