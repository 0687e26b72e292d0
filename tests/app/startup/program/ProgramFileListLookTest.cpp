// How the file list looks with a name too long for its column, against grabs kept under tests/:
// the header band across the whole list with its titles over their values, the name cut with "…"
// and whole in its tip, the name framed while it is renamed, and the delete question that keeps
// its width for it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/look_fixture.h"
#include "tests/app/startup/program/tip_watch.h"
#include "tests/engine/window_helper/eventually.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

constexpr char kLongTitle[] =
    "A recording of the weekly team meeting, part one, with the quarterly figures and the plans for next year";
// The list's header is 36 high and its rows 48; the name field lies 10 px inside its column.
constexpr int kHeaderHeight = 36;
constexpr int kRowHeight = 48;
constexpr int kNameFieldInset = 10;
constexpr unsigned long kHeaderGrey = 0xF5F5F5;
// The row's "更多" button: 62 to 86 px into the last column, whose weight is 100 of 720.
constexpr int kOperateButtonMiddle = 74;
constexpr int kLastColumnWeight = 100;
constexpr int kColumnWeights = 720;
// The row menu: "重命名", "文件位置", "删除".
constexpr int kRenameRow = 0;
constexpr int kDeleteRow = 2;
constexpr int kFileMenuRows = 3;

// A recording a former run left listed, with its texts as that run wrote them.
fs::path ListLongNamedRecording(const Folders& folders) {
  fs::create_directories(folders.Videos());
  const fs::path file = folders.Videos() / (std::string(kLongTitle) + ".mp4");
  std::ofstream(file) << "recorded";
  fs::create_directories(folders.DataFolder());
  std::ofstream(folders.DataFolder() / "data-info-files.xml")
      << "<?xml version=\"1.0\"?>\n<content>\n\t<item path=\"" << file.string()
      << "\" time=\"00:00:17\" date=\"2026/12/13/ 14:50:28\" size=\"457.24KB\" duration=\"17\" />\n</content>\n";
  return file;
}

class FileListLookTest : public LookTest {
 protected:
  void ShowTheList() {
    Folders folders(scratch_ / "home", scratch_ / "runtime");
    ListLongNamedRecording(folders);
    ASSERT_NO_FATAL_FAILURE(StartOnTheRightMonitor());
    input_.Click(rc_.left + kPageButtonsWidth / 2, rc_.top + kPagesTop + kPageButtonHeight + kPageButtonHeight / 2);
    input_.MovePointer(3800, 1000);
    ASSERT_TRUE(Eventually([&] {
      return ScreenPixel(rc_.left + kPageButtonsWidth + 4, rc_.top + kPagesTop + 4) == kHeaderGrey;
    }, std::chrono::seconds(60)));
  }
  POINT NameField() const {
    return POINT{rc_.left + kPageButtonsWidth + kNameFieldInset + 40, rc_.top + kPagesTop + kHeaderHeight + kRowHeight / 2};
  }
  POINT OperateButton() const {
    const int listWidth = rc_.right - rc_.left - kPageButtonsWidth;
    const int lastColumn = kLastColumnWeight * listWidth / kColumnWeights;
    return POINT{rc_.right - lastColumn + kOperateButtonMiddle, NameField().y};
  }
  // Opens the row's menu and picks its row `index`.
  void PickFromTheRowMenu(int index) {
    const POINT button = OperateButton();
    input_.Click(button.x, button.y);
    std::optional<RECT> menu;
    ASSERT_TRUE(Eventually([&] {
      for (const auto& [window, shown] : ShownWindowsOfTheProgram())
        if (shown.placedByItself && shown.rect.bottom - shown.rect.top == kFileMenuRows * kMenuRowHeight + 2 * kMenuFrame)
          menu = shown.rect;
      return menu.has_value();
    }));
    input_.Click(menu->left + 40, menu->top + kMenuFrame + index * kMenuRowHeight + kMenuRowHeight / 2);
    input_.MovePointer(3800, 1000);
  }
};

TEST_F(FileListLookTest, ALongNameEndsWithAnEllipsisShowsWholeInItsTipAndIsFramedWhileRenamed) {
  ASSERT_NO_FATAL_FAILURE(ShowTheList());
  ExpectGolden(rc_, "file_list_long_name.png", AllButTheSizeText());
  EXPECT_TRUE(HoverShowsTip(input_, NameField(), kLongTitle));
  input_.MovePointer(3800, 1000);

  ASSERT_NO_FATAL_FAILURE(PickFromTheRowMenu(kRenameRow));
  const RECT header{rc_.left + kPageButtonsWidth, rc_.top + kPagesTop, rc_.right,
                    rc_.top + kPagesTop + kHeaderHeight + kRowHeight};
  ExpectGolden(header, "file_list_renaming.png");
  // The name kept as it was: nothing renamed, the field a label again.
  input_.Key(XK_Return);
  ExpectGolden(rc_, "file_list_long_name.png", AllButTheSizeText());
  EndTheRun();
}

// The question keeps its width for the long name, centred over the main window.
TEST_F(FileListLookTest, TheDeleteQuestionForALongNameLooksAsItsGoldenGrab) {
  ASSERT_NO_FATAL_FAILURE(ShowTheList());
  ASSERT_NO_FATAL_FAILURE(PickFromTheRowMenu(kDeleteRow));
  ASSERT_TRUE(Eventually([] {
    const HWND question = FindBox();
    return question && IsWindowVisible(question);
  }));
  ExpectGolden(rc_, "delete_question_long_name.png", AllButTheSizeText());
  input_.Key(XK_Escape);
  EXPECT_TRUE(Eventually([] { return !FindBox(); }));
  EndTheRun();
}

}  // namespace
