// The boxes that name a listed file by its path, on a desktop scaled to 150 % and to 200 % (each
// scale in a process started on that scaled desktop): the message that the desktop could not open
// the file, and the delete confirmation. Whatever the path holds, the box lies on its monitor, the
// folders the file lies in are named, the file's name and the lines after it are drawn whole, as
// the screen shows them, and no code standing for a character drawn as nothing is cut across lines.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "app/filelist/CAdapterListFile.h"
#include "app/helpers/text_conversions.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/server_dpi.h"
#include "tests/ui/look_check.h"
#include "tests/ui/tips/tips_on_screen.h"
#include "tests/ui/when_shown.h"
#include "tests/uikit/uikit_test_app.h"
#include "ui/tips/SDlgTipDeleteFile.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/registry/CMgrDlgRecall.h"

using namespace SOUI;
namespace fs = std::filesystem;

namespace {

constexpr wchar_t kOpenHint[] = L"请确认系统中有可以打开它的程序。";
// Ideographs, a colon that lets a line end and an extension: a name as the recorder writes it.
constexpr wchar_t kRecordingName[] = L"20261217_03：18：58_1.mp4";

std::string Narrow(const std::wstring& text) { return QString::fromStdWString(text).toStdString(); }

std::vector<std::wstring> LinesOf(const std::wstring& text) {
  std::vector<std::wstring> lines;
  for (const QString& line : QString::fromStdWString(text).split(u'\n')) lines.push_back(line.toStdWString());
  return lines;
}

// Whether each of the text's lines holds the codes shown for what is drawn as nothing ("<U+200D>")
// whole: a code cut across lines reads as other characters.
bool CodesWhole(const std::wstring& text) {
  static const std::wregex kLineOfWholeCodes(L"([^<>]|<U\\+[0-9A-F]{4,6}>)*");
  const std::vector<std::wstring> lines = LinesOf(text);
  return std::all_of(lines.begin(), lines.end(),
                     [](const std::wstring& line) { return std::regex_match(line, kLineOfWholeCodes); });
}

// What is wrong with where the window stands: nothing when it lies on one monitor.
std::string OffItsMonitor(SNativeWnd& host) {
  const QRect frame = host.GetNativeWidget()->frameGeometry();
  const QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (screen && screen->geometry().contains(frame)) return "";
  return QStringLiteral("%1x%2 at %3,%4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y()).toStdString();
}

// What of the control's text the screen does not show: nothing when its ink is drawn whole (within
// a pixel's edge that the screen's smoothing may leave lighter).
std::string CutInk(SNativeWnd& host, SWindow* control) {
  constexpr int kEdge = 2;
  const ui_test::TextInk ink = ui_test::InkOf(host, control);
  if (ink.shown.width() >= ink.whole.width() - kEdge && ink.shown.height() >= ink.whole.height() - kEdge) return "";
  return QStringLiteral("%1: %2x%3 of %4x%5 drawn")
      .arg(QString::fromStdWString(control->GetWindowText()))
      .arg(ink.shown.width())
      .arg(ink.shown.height())
      .arg(ink.whole.width())
      .arg(ink.whole.height())
      .toStdString();
}

class PathBoxes : public tips_test::TipsOnScreen {
 protected:
  // Runs this test again at 150 % and at 200 %, and answers true; in such a run, where the look is
  // taken, false.
  static bool RanAtEachScale() {
    if (InAScaledRun()) {
      SLayoutSize::setDefUnit(SLayoutSize::dp);
      return false;
    }
    RunThisTestAgainAtEachScale();
    return true;
  }

  // Runs `look` on the program's message box once it shows, then closes it.
  static void WhenMessageBoxShows(std::function<void(SDlgTipChina&)> look) {
    uikit_test::Later([look = std::move(look)]() mutable {
      auto* box = dynamic_cast<SDlgTipChina*>(SNativeWnd::FromHwnd(CMgrDlgRecall::Instance()->GetTopHwnd()));
      if (!box) return WhenMessageBoxShows(std::move(look));
      ui_test::WhenShown(*box, [box, look] {
        look(*box);
        box->EndDialog(IDOK);
      });
    });
  }
};

// A recording's name after six folders, a name made of what is drawn as nothing, shown as codes
// each read whole on its line, and a name after folders too long for the box's lines, which give
// way in the middle.
TEST_F(PathBoxes, AFileTheDesktopCannotOpenIsNamedWithItsNameAndTheHintWhole) {
  if (RanAtEachScale()) return;
  ScratchHome home;
  fs::path folder = home.Root() / "录屏 文件";
  for (int i = 0; i < 6; ++i) folder /= "the folder numbered " + std::to_string(i);
  fs::path deepFolder = home.Root();
  for (int i = 0; i < 14; ++i) deepFolder /= std::string(240, 'f') + std::to_string(i);
  const std::wstring firstFolder = L"/" + Utf8StringToWide(std::next(home.Root().begin())->string()) + L"/";
  const std::wstring lastDeepFolder = L"/" + Utf8StringToWide(deepFolder.filename().string()) + L"/";
  std::wstring joinersShown = L"a";
  for (int i = 0; i < 80; ++i) joinersShown += L"<U+200D>";
  const struct {
    fs::path folder;
    std::wstring name;
    std::vector<std::wstring> shown;  // each in the path's lines, in this order
    std::wstring lastLineEnd;         // whole on the path's last line
  } cases[] = {
      {folder, kRecordingName, {Utf8StringToWide(folder.string()) + L"/" + kRecordingName}, kRecordingName},
      {folder,
       L"a" + std::wstring(80, L'\u200D') + L".mp4",
       {Utf8StringToWide(folder.string()) + L"/" + joinersShown + L".mp4"},
       L"<U+200D>.mp4"},
      {deepFolder, kRecordingName, {firstFolder, L"…", lastDeepFolder + kRecordingName}, kRecordingName},
  };
  // No desktop opener to be found.
  const fs::path nothing = home.Root() / "nothing";
  fs::create_directories(nothing);
  const std::string formerPath = getenv("PATH");
  setenv("PATH", nothing.c_str(), 1);

  CAdapterListFile list(Utf8StringToWide((home.Root() / "data-info-files.xml").string()));
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.shown.back()));
    fs::create_directories(c.folder);
    const fs::path file = c.folder / WideToUtf8Str(c.name);
    std::ofstream(file) << "not much of a video";
    const std::wstring path = Utf8StringToWide(file.string());
    bool looked = false;
    WhenMessageBoxShows([&](SDlgTipChina& box) {
      looked = true;
      EXPECT_EQ(OffItsMonitor(box), "");
      SWindow* lines = box.FindChildByName(L"wnd_tip");
      ASSERT_NE(lines, nullptr);
      std::wstring shown;
      for (int i = 0; i < lines->GetChildrenCount(); ++i) {
        SWindow* line = lines->GetChild(i);
        EXPECT_EQ(CutInk(box, line), "");
        if (i > 0 && line->GetWindowText() != kOpenHint) shown += line->GetWindowText();
      }
      ASSERT_GE(lines->GetChildrenCount(), 3);
      EXPECT_EQ(lines->GetChild(lines->GetChildrenCount() - 1)->GetWindowText(), kOpenHint);
      size_t from = 0;
      for (const std::wstring& piece : c.shown) {
        from = tips_test::WithoutLineEnds(shown).find(piece, from);
        EXPECT_NE(from, std::wstring::npos) << Narrow(piece) << " in " << Narrow(shown);
      }
      EXPECT_TRUE(LinesOf(shown).back().ends_with(c.lastLineEnd)) << Narrow(shown);
      EXPECT_TRUE(CodesWhole(shown)) << Narrow(shown);
    });
    EXPECT_TRUE(list.OpenItemFile(path));
    EXPECT_TRUE(uikit_test::PumpUntil([&] { return looked && CMgrDlgRecall::Instance()->IsDlgStackEmpty(); }));
  }
  setenv("PATH", formerPath.c_str(), 1);
}

// The confirmation of entries another program's list may hold: a name after lines of folders,
// names that fill a line, names made of what is drawn as nothing, a name of 10,000 bytes, and a
// recording of ours whose name turns the letters after it around.
TEST_F(PathBoxes, TheDeleteQuestionShowsTheFoldersAndTheNameOnItsMonitor) {
  if (RanAtEachScale()) return;
  const std::wstring folders = L"/home/someone/the folder numbered 0/the folder numbered 1/the folder numbered 2";
  const std::wstring lastFolder = L"/the folder numbered 3/";
  struct Case {
    std::string what;
    DeletePrompt prompt;
    std::vector<std::wstring> shown;  // each on the question, in this order
    std::wstring unbrokenLine;        // held by one of its lines, when not empty
  };
  std::vector<Case> cases = {
      {"zero-width joiners", {.name = folders + lastFolder + L"a" + std::wstring(80, L'\u200D') + L".mp4", .wholePath = true},
       {L"/home/", lastFolder + L"a<U+200D>", L".mp4”？"}, {}},
      {"marks with no letter", {.name = folders + lastFolder + std::wstring(80, L'\u0301') + L".mp4", .wholePath = true},
       {L"/home/", lastFolder + L"<U+0301>", L".mp4”？"}, {}},
      {"10,000 bytes", {.name = folders + lastFolder + std::wstring(9996, L'n') + L".mp4", .wholePath = true},
       {L"/home/", lastFolder + L"nnnn", L"….mp4”？"}, {}},
      {"our recording turning letters around", {.name = L"report\u202E4pm.exe\u202C"},
       {L"确认删除视频“report<U+202E>4pm.exe<U+202C>”？"}, {}},
  };
  // The name moved along its line two letters at a time: wherever the line ends, it is not broken.
  for (int shift = 0; shift < 16; ++shift) {
    const std::wstring clips = L"/clips" + std::wstring(2 * shift, L'x') + L"/";
    cases.push_back({"name after " + std::to_string(shift), {.name = folders + clips + kRecordingName, .wholePath = true},
                     {L"/home/", clips}, std::wstring(kRecordingName) + L"”？"});
  }
  // Names a letter longer each, up to the longest a line holds at 150 % and at 200 %: at each scale
  // one of them fills its line but for the closing quote, and is still not broken.
  for (int longer = 12; longer < 18; ++longer) {
    const std::wstring name = std::wstring(longer, L'x') + kRecordingName;
    cases.push_back({"name filling a line, " + std::to_string(longer),
                     {.name = folders + lastFolder + name, .wholePath = true}, {L"/home/", lastFolder}, name});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDlgTipDeleteFile tip(c.prompt, false);
    ui_test::WhenShown(tip, [&] {
      EXPECT_EQ(OffItsMonitor(tip), "");
      SWindow* question = tip.FindChildByName(L"txt_tip");
      SWindow* ok = tip.FindChildByName(L"btn_ok");
      const CRect okRect = ok->GetWindowRect();
      const QRect okOnScreen(tip.GetNativeWidget()->mapToGlobal(QPoint(okRect.left, okRect.top)),
                             QSize(okRect.Width(), okRect.Height()));
      const QScreen* screen = QGuiApplication::screenAt(okOnScreen.center());
      EXPECT_TRUE(screen && screen->geometry().contains(okOnScreen)) << "the OK button is off the screen";
      const std::wstring text = question->GetWindowText();
      size_t from = 0;
      for (const std::wstring& piece : c.shown) {
        from = tips_test::WithoutLineEnds(text).find(piece, from);
        EXPECT_NE(from, std::wstring::npos) << Narrow(piece) << " in " << Narrow(text);
      }
      if (!c.unbrokenLine.empty()) {
        const std::vector<std::wstring> lines = LinesOf(text);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::wstring& line) { return line.find(c.unbrokenLine) != std::wstring::npos; }))
            << Narrow(text);
      }
      EXPECT_TRUE(CodesWhole(text)) << Narrow(text);
      EXPECT_EQ(CutInk(tip, question), "");
      tip.EndDialog(IDCANCEL);
    });
    tip.DoModal(nullptr);
  }
}

}  // namespace
