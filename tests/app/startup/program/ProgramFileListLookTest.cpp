// How the file list looks with a name too long for its column, against grabs kept under tests/:
// the header band across the whole list with its titles over their values, the name cut with "…"
// and whole in its tip, the name framed while it is renamed, and the delete question that keeps
// its width for it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/file_list_fixture.h"
#include "tests/app/startup/program/look_fixture.h"
#include "tests/app/startup/program/tip_watch.h"
#include "tests/engine/window_helper/eventually.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

constexpr char kLongTitle[] =
    "A recording of the weekly team meeting, part one, with the quarterly figures and the plans for next year";
// The name field lies 10 px inside its column.
constexpr int kNameFieldInset = 10;
// The row menu: "重命名", "文件位置", "删除".
constexpr int kRenameRow = 0;
constexpr int kDeleteRow = 2;
constexpr int kFileMenuRows = 3;

class FileListLookTest : public LookTest {
 protected:
  void ShowTheList() {
    Folders folders(scratch_ / "home", scratch_ / "runtime");
    ListRecording(folders, kLongTitle);
    ASSERT_NO_FATAL_FAILURE(StartOnTheRightMonitor());
    ASSERT_TRUE(ShowFileListPage(input_, rc_));
  }
  POINT NameField() const {
    return POINT{rc_.left + kPageButtonsWidth + kNameFieldInset + 40, FirstRowButton(rc_, 0).y};
  }
  // Opens the row's menu and picks its row `index`.
  void PickFromTheRowMenu(int index) {
    const POINT button = FirstRowButton(rc_, kOperateButtonMiddle);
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
                    rc_.top + kPagesTop + kListHeaderHeight + kListRowHeight};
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
