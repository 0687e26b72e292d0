// The tip dialogs from their layouts on the test X server, answered by clicks and keys.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/filelist/CAdapterListFile.h"
#include "app/helpers/text_conversions.h"
#include "app/settings/CFileSetting.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "platform/win32/core/windows.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/server_dpi.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/tips/tips_on_screen.h"
#include "tests/ui/when_shown.h"
#include "tests/uikit/uikit_test_app.h"
#include "ui/tips/SDlgTipClose.h"
#include "ui/tips/SDlgTipDeleteFile.h"
#include "ui/tips/SDlgTipFinish.h"
#include "ui/tips/SDlgTipMsg.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;

namespace {

using Input = std::function<void(SDlgBase&, XTestInput&)>;

// The question's window and text as the dialog opened with them.
struct DeleteLook {
  CRect window;        // on the screen
  QRect monitor;       // the monitor it stands on
  std::wstring text;   // the question as shown, its lines joined by '\n'
  int lines = 0;       // the lines the question takes
  int lineHeight = 0;  // of one line of the question
  bool offered = false;
};

using tips_test::WithoutLineEnds;

class TipDialogs : public tips_test::TipsOnScreen {
 protected:
  // The dialog's result after `input`; 100 when nothing ended it in time.
  static INT_PTR Run(SDlgBase& dlg, const Input& input) {
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&dlg] {
      if (IsWindow(dlg.m_hWnd)) dlg.EndDialog(100);
    });
    giveUp.start(20000);
    ui_test::WhenShown(dlg, [&] {
      XTestInput driver;
      input(dlg, driver);
    });
    return dlg.DoModal(nullptr);
  }
  static QPoint Centre(SDlgBase& dlg, SWindow* control) {
    const CRect rc = control->GetWindowRect();
    return dlg.GetNativeWidget()->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
  }
  static void ClickName(SDlgBase& dlg, XTestInput& input, const wchar_t* name) {
    SWindow* control = dlg.FindChildByName(name);
    ASSERT_NE(control, nullptr) << name;
    const QPoint at = Centre(dlg, control);
    input.Click(at.x(), at.y());
  }
  static void ClickId(SDlgBase& dlg, XTestInput& input, int id) {
    SWindow* control = dlg.FindChildByID(id);
    ASSERT_NE(control, nullptr) << id;
    const QPoint at = Centre(dlg, control);
    input.Click(at.x(), at.y());
  }
  static void PressEscape(SDlgBase& dlg, XTestInput& input) {
    dlg.GetNativeWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.GetNativeWidget()->windowHandle()));
    input.Key(XK_Escape);
  }

  // Opens `tip`, notes how it looks, then runs `then` on it.
  static DeleteLook LookAtDeleteQuestion(SDlgTipDeleteFile& tip, const Input& then) {
    DeleteLook seen;
    Run(tip, [&](SDlgBase& d, XTestInput& in) {
      seen.window = d.GetWindowRect();
      const QScreen* screen = QGuiApplication::screenAt(QRect(seen.window.left, seen.window.top, seen.window.Width(),
                                                              seen.window.Height()).center());
      seen.monitor = screen ? screen->geometry() : QRect();
      SWindow* question = d.FindChildByName(L"txt_tip");
      seen.text = question->GetWindowText();
      const int width = question->GetWindowRect().Width();
      seen.lineHeight = QFontMetrics(question->GetFont()->Font()).lineSpacing();
      seen.lines = (question->GetDesiredSize(width, -1).cy + seen.lineHeight / 2) / seen.lineHeight;
      seen.offered = d.FindChildByName(L"chk_delete")->IsVisible(TRUE);
      then(d, in);
    });
    return seen;
  }
};

TEST_F(TipDialogs, CloseTipKeepsTheSettingsUnlessConfirmedAndStoresBothAnswersOnOk) {
  struct Case {
    const char* what;
    Input input;
    INT_PTR result;
    int closeTip;
    int closeAction;
  };
  const Case cases[] = {
      {"escape", PressEscape, 8, 1, 0},
      {"close button", [](SDlgBase& d, XTestInput& in) { ClickName(d, in, L"btn_close"); }, 8, 1, 0},
      {"cancel", [](SDlgBase& d, XTestInput& in) { ClickId(d, in, IDCANCEL); }, 8, 1, 0},
      {"hide, ask again", [](SDlgBase& d, XTestInput& in) { ClickId(d, in, IDOK); }, 2, 1, 0},
      {"leave, never ask",
       [](SDlgBase& d, XTestInput& in) {
         ClickName(d, in, L"rdo_close");
         ClickName(d, in, L"chk_no_tip");
         ClickId(d, in, IDOK);
       },
       1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFileSetting setting;
    setting.closeTip = 1;
    setting.closeAction = 0;
    SDlgTipClose tip(setting);
    const INT_PTR result = Run(tip, [&](SDlgBase& d, XTestInput& in) {
      // The dialog opens on the stored answers; with no tray on the test display, staying is
      // offered as minimising.
      EXPECT_EQ(d.FindChildByName(L"rdo_hide")->GetWindowText(), L"最小化窗口，不退出程序");
      EXPECT_TRUE(d.FindChildByName(L"rdo_hide")->IsChecked());
      EXPECT_FALSE(d.FindChildByName(L"rdo_close")->IsChecked());
      EXPECT_FALSE(d.FindChildByName(L"chk_no_tip")->IsChecked());
      c.input(d, in);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(setting.closeTip, c.closeTip);
    EXPECT_EQ(setting.closeAction, c.closeAction);
  }
}

TEST_F(TipDialogs, DeleteConfirmationKeepsTheBoxStateWhicheverWayItEnds) {
  struct Case {
    const char* what;
    bool given;
    bool tick;  // the user clicks the box first
    Input end;
    INT_PTR result;
    bool kept;
  };
  const Case cases[] = {
      {"ok", false, true, [](SDlgBase& d, XTestInput& in) { ClickName(d, in, L"btn_ok"); }, 1, true},
      {"cancel", false, true, [](SDlgBase& d, XTestInput& in) { ClickName(d, in, L"btn_no"); }, 2, true},
      {"close button", true, true, [](SDlgBase& d, XTestInput& in) { ClickName(d, in, L"btn_close"); }, 8, false},
      {"escape", true, false, PressEscape, 8, true},
      {"registry", true, true, [](SDlgBase&, XTestInput&) { CMgrDlgRecall::Instance()->CloseAllDlgs(); }, 100,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDlgTipDeleteFile tip({.name = L"片段 1", .offerDeleteFile = true}, c.given);
    const INT_PTR result = Run(tip, [&](SDlgBase& d, XTestInput& in) {
      EXPECT_EQ(d.FindChildByName(L"txt_tip")->GetWindowText(), L"确认删除视频“片段 1”？");
      EXPECT_EQ(d.FindChildByName(L"chk_delete")->IsChecked(), c.given);
      if (c.tick) {
        ClickName(d, in, L"chk_delete");
        ASSERT_EVENTUALLY(d.FindChildByName(L"chk_delete")->IsChecked() != c.given);
      }
      c.end(d, in);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(tip.GetDeleteFile(), c.kept);
  }
}

// A long file name is cut in the question: the box keeps the width it has for a short one.
TEST_F(TipDialogs, DeleteQuestionKeepsItsWidthForALongFileName) {
  int widths[2] = {};
  const std::wstring names[2] = {L"片段 1", std::wstring(120, L'长') + L".mp4"};
  for (int i = 0; i < 2; ++i) {
    SDlgTipDeleteFile tip({.name = names[i], .offerDeleteFile = true}, false);
    Run(tip, [&](SDlgBase& d, XTestInput&) {
      widths[i] = d.GetNativeWidget()->width();
      d.EndDialog(2);
    });
  }
  EXPECT_GT(widths[0], 0);
  EXPECT_EQ(widths[1], widths[0]);
}

// A whole path is never cut: it takes the lines it needs, the box grows taller by them and keeps
// its width, and nothing below the question is covered.
TEST_F(TipDialogs, DeleteQuestionShowsAWholePathOnTheLinesItNeeds) {
  struct Look {
    QSize size;
    CRect question;
    int questionNeeds = 0;
    CRect box;
    CRect ok;
  };
  auto look = [&](const std::wstring& name, bool wholePath) {
    Look seen;
    SDlgTipDeleteFile tip({.name = name, .wholePath = wholePath, .offerDeleteFile = true}, false);
    Run(tip, [&](SDlgBase& d, XTestInput&) {
      seen.size = d.GetNativeWidget()->size();
      SWindow* question = d.FindChildByName(L"txt_tip");
      seen.question = question->GetWindowRect();
      seen.questionNeeds = question->GetDesiredSize(seen.question.Width(), -1).cy;
      seen.box = d.FindChildByName(L"chk_delete")->GetWindowRect();
      seen.ok = d.FindChildByName(L"btn_ok")->GetWindowRect();
      d.EndDialog(2);
    });
    return seen;
  };
  const Look name = look(L"片段 1", false);
  std::wstring path = L"/home/someone";
  for (int i = 0; i < 8; ++i) path += L"/a folder deeper " + std::to_wstring(i);
  const Look whole = look(path + L"/片段 1.mp4", true);
  EXPECT_EQ(whole.size.width(), name.size.width());
  EXPECT_GT(whole.size.height(), name.size.height());
  EXPECT_GT(whole.question.Height(), 2 * name.question.Height());
  EXPECT_GE(whole.question.Height(), whole.questionNeeds);
  EXPECT_LE(whole.question.bottom, whole.box.top);
  EXPECT_LE(whole.box.bottom, whole.ok.top);
  EXPECT_LE(whole.ok.bottom, whole.size.height());
}

// A path of `folders` folders of about twenty letters each, named in words as people name them.
std::wstring PathOfFolders(int folders, const std::wstring& name) {
  std::wstring path = L"/home/someone";
  for (int i = 0; i < folders; ++i) path += L"/the folder numbered " + std::to_wstring(i);
  return path + L"/" + name;
}

// At 150 % and 200 % (each in a process started on that scaled desktop) the question is as tall as
// its lines: a name on one line keeps the layout's height, a path of four or six lines makes the
// window taller by its lines beyond the first (within a line), a path longer than the screen has
// room for is shortened in the middle of its folders with its file name whole, and the whole
// window lies on its monitor.
TEST_F(TipDialogs, DeleteQuestionIsAsTallAsItsLinesAndLiesOnTheScreen) {
  if (!InAScaledRun()) {
    RunThisTestAgainAtEachScale();
    return;
  }
  SLayoutSize::setDefUnit(SLayoutSize::dp);
  const auto cancel = [](SDlgBase& d, XTestInput&) { d.EndDialog(2); };
  const auto look = [&](const std::wstring& name, bool wholePath) {
    SDlgTipDeleteFile tip({.name = name, .wholePath = wholePath, .offerDeleteFile = true}, false);
    return LookAtDeleteQuestion(tip, cancel);
  };
  const DeleteLook one = look(L"片段 1", false);
  ASSERT_EQ(one.lines, 1);
  EXPECT_TRUE(one.monitor.contains(QRect(one.window.left, one.window.top, one.window.Width(), one.window.Height())));

  const std::wstring name = L"会议 录像 1.mp4";
  const struct {
    const char* what;
    std::wstring path;
    int lines;  // at least
  } cases[] = {
      {"four lines", PathOfFolders(5, name), 4},
      {"six lines", PathOfFolders(9, name), 6},
      {"longer than the screen", PathOfFolders(60, name), 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DeleteLook seen = look(c.path, true);
    EXPECT_GE(seen.lines, c.lines) << QString::fromStdWString(seen.text).toStdString();
    EXPECT_NEAR(seen.window.Height() - one.window.Height(), (seen.lines - 1) * one.lineHeight, one.lineHeight)
        << seen.lines << " lines of " << one.lineHeight;
    EXPECT_TRUE(seen.monitor.contains(QRect(seen.window.left, seen.window.top, seen.window.Width(), seen.window.Height())))
        << seen.window.left << "," << seen.window.top << " " << seen.window.Width() << "x" << seen.window.Height();
    const std::wstring shown = WithoutLineEnds(seen.text);
    EXPECT_TRUE(shown.ends_with(L"/" + name + L"”？")) << QString::fromStdWString(shown).toStdString();
    EXPECT_EQ(shown.find(L"…") != std::wstring::npos, c.path.size() > 400)
        << seen.lines << " lines: " << QString::fromStdWString(seen.text).toStdString();
  }
}

// What the confirmation shows of entries that another program's list may hold, and what may leave
// the disk when the person ticks the box where it is offered and confirms: nothing read against
// the working folder, and only the very file the entry names.
TEST_F(TipDialogs, DeleteConfirmationShowsWhereAnEntryLiesAndOnlyThatFileMayGo) {
  namespace fs = std::filesystem;
  ScratchHome home;
  const fs::path work = home.Root() / "work";
  const fs::path outside = home.Root() / "outside";
  fs::create_directories(work);
  fs::create_directories(outside);
  struct WorkingFolder {
    fs::path former = fs::current_path();
    ~WorkingFolder() { fs::current_path(former); }
  } formerWork;
  fs::current_path(work);
  // 4000 bytes: folders of 200 bytes down to a recording.
  fs::path deep = outside;
  for (int i = 0; deep.string().size() + 201 + 20 < 4000; ++i) deep /= "folder " + std::to_string(i) + std::string(190, 'f');
  deep /= std::string(4000 - deep.string().size() - 17, 'g');
  fs::create_directories(deep);
  const fs::path deepFile = deep / "recording 1.mp4";
  ASSERT_EQ(deepFile.string().size(), 4000u);
  const fs::path broken = outside / "line\nbreak.mp4";
  for (const fs::path& file : {work / "relative.mp4", deepFile, broken, outside / "line", outside / "break.mp4"})
    std::ofstream(file) << "x";

  const struct {
    const char* what;
    std::wstring entry;
    std::wstring shownEnd;  // how the question ends
    bool offered;
    fs::path gone;  // empty: nothing leaves the disk
  } cases[] = {
      {"relative", L"relative.mp4", L"确认删除视频“relative.mp4”？", false, {}},
      {"4000 bytes", Utf8StringToWide(deepFile.string()), L"/recording 1.mp4”？", true, deepFile},
      {"line break", Utf8StringToWide(broken.string()), L"/line\u240Abreak.mp4”？", true, broken},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CAdapterListFile list(Utf8StringToWide((home.Root() / "data-info-files.xml").string()));
    list.SetRecordingFolders([&] { return std::vector<std::wstring>{Utf8StringToWide((home.Root() / "videos").string())}; });
    ASSERT_TRUE(list.AddItem({c.entry, L"00:00:01", L"", L"1B", 1, false}));
    DeleteLook seen;
    list.SetDeleteConfirmation([&](const DeletePrompt& prompt, bool& deleteFile) {
      SDlgTipDeleteFile tip(prompt, deleteFile);
      seen = LookAtDeleteQuestion(tip, [](SDlgBase& d, XTestInput& in) {
        if (d.FindChildByName(L"chk_delete")->IsVisible(TRUE)) {
          ClickName(d, in, L"chk_delete");
          ASSERT_EVENTUALLY(d.FindChildByName(L"chk_delete")->IsChecked());
        }
        ClickName(d, in, L"btn_ok");
      });
      deleteFile = tip.GetDeleteFile();
      return 1;
    });
    list.DeleteItem(0, true);
    EXPECT_TRUE(list.GetItems().empty());
    const std::wstring shown = WithoutLineEnds(seen.text);
    EXPECT_TRUE(shown.ends_with(c.shownEnd)) << QString::fromStdWString(shown).toStdString();
    EXPECT_TRUE(shown.starts_with(L"确认删除视频“")) << QString::fromStdWString(shown).toStdString();
    EXPECT_LE(std::count(seen.text.begin(), seen.text.end(), L'\n'), 9) << QString::fromStdWString(seen.text).toStdString();
    EXPECT_TRUE(seen.monitor.contains(QRect(seen.window.left, seen.window.top, seen.window.Width(), seen.window.Height())));
    EXPECT_EQ(seen.offered, c.offered);
    for (const fs::path& file : {work / "relative.mp4", deepFile, broken, outside / "line", outside / "break.mp4"})
      EXPECT_EQ(fs::exists(file), file != c.gone) << file;
    if (!c.gone.empty()) std::ofstream(c.gone) << "x";
  }
}

TEST_F(TipDialogs, HintBubbleStandsAboveTheHoveredControlAndGoesWithTheMouse) {
  kit_test::EventHost host;
  ASSERT_NE(host.Create(nullptr, 200, 300, 0, 0), nullptr);
  host.GetRoot()->CreateChildren(L"<button name=\"btn_hint\" pos=\"100,120,@80,@30\" text=\"水印\"/>");
  host.ShowWindow(SW_SHOW);
  host.UpdateLayout();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(host.GetNativeWidget()->windowHandle()));
  SWindow* button = host.FindChildByName(L"btn_hint");
  SDlgTipMsg tip;
  ASSERT_NE(tip.CreateHidden(), nullptr);
  tip.AddTip(button, L"点击设置水印显示内容");
  const CRect rc = button->GetWindowRect();
  const QPoint anchor = host.GetNativeWidget()->mapToGlobal(QPoint((rc.left + rc.right) / 2, rc.top));

  XTestInput input;
  input.MovePointer(anchor.x(), anchor.y() + 15);
  ASSERT_EVENTUALLY(tip.IsWindowVisible());
  ASSERT_EVENTUALLY(tip.GetWindowRect().bottom == anchor.y() - 5);
  EXPECT_EQ(tip.GetWindowRect().left, anchor.x() - 15);
  EXPECT_EQ(tip.FindChildByName(L"text_describe")->GetWindowText(), L"点击设置水印显示内容");
  input.MovePointer(anchor.x(), anchor.y() + 200);
  ASSERT_EVENTUALLY(!tip.IsWindowVisible());

  tip.SetScale(150);
  tip.ShowTipFor(button);
  ASSERT_EVENTUALLY(tip.IsWindowVisible() && tip.GetWindowRect().bottom == anchor.y() - 8);
  EXPECT_EQ(tip.GetWindowRect().left, anchor.x() - 23);
  tip.DestroyWindow();
  host.DestroyWindow();
}

TEST_F(TipDialogs, ResultTipWithoutIconAndDescriptionIsLowerAndItsOneButtonStandsAtTheRightEnd) {
  int fullHeight = 0;
  SDlgTipFinish full(L"提示", L"录制完成", L"文件已保存", L"skin.icon.success", L"打开", L"取消");
  EXPECT_EQ(Run(full,
                [&](SDlgBase& d, XTestInput& in) {
                  fullHeight = d.GetWindowRect().Height();
                  EXPECT_GT(d.FindChildByName(L"btn_no")->GetWindowRect().Width(), 0);
                  ClickName(d, in, L"btn_no");
                }),
            2);
  EXPECT_EQ(fullHeight, 260);

  SDlgTipFinish bare(L"提示", L"录制完成", L"", L"", L"确定", L"");
  EXPECT_EQ(Run(bare,
                [&](SDlgBase& d, XTestInput& in) {
                  EXPECT_EQ(d.GetWindowRect().Height(), fullHeight - 81);
                  d.UpdateLayout();
                  const QImage image = d.GetNativeWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
                  const CRect ok = d.FindChildByName(L"btn_ok")->GetWindowRect();
                  const CRect row = d.FindChildByName(L"btn_ok")->GetParent()->GetWindowRect();
                  EXPECT_EQ(d.FindChildByName(L"btn_no")->GetWindowRect().Width(), 0);
                  EXPECT_EQ(ok.right, row.right - 20) << "at the right end of its row";
                  EXPECT_EQ(image.pixel(ok.left + 3, (ok.top + ok.bottom) / 2), qRgb(0x2E, 0x8B, 0xFF));
                  EXPECT_NE(image.pixel(row.left + 25, (ok.top + ok.bottom) / 2), qRgb(0x2E, 0x8B, 0xFF));
                  ClickName(d, in, L"btn_ok");
                }),
            1);
}

}  // namespace
