// The recorded-file list as the user sees it in the main window: real recordings listed newest
// first, and each row's play button and menu (rename in place, file location, delete) used with
// the pointer and the keyboard on the test X server, and the cursor shown meanwhile.
#include <gtest/gtest.h>
#include <X11/keysym.h>

#include <QTest>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "app/filelist/CAdapterListFile.h"
#include "app/filelist/FileListItem.h"
#include "app/helpers/path_pieces.h"
#include "platform/kit/controls/listview/SItemPanel.h"
#include "platform/kit/controls/listview/SMCListView.h"
#include "platform/kit/skin/SSkinPool.h"
#include "tests/support/RecordingViews.h"
#include "tests/support/media_check.h"
#include "tests/support/server_dpi.h"
#include "tests/support/shown_cursor.h"
#include "tests/ui/filelist/file_list_window.h"
#include "tests/ui/look_check.h"
#include "ui/mainwnd/SDlgMain.h"

using namespace SOUI;

namespace {

// The question as one line: the dialog lays a long path out in lines of its own.
std::wstring AsOneLine(std::wstring text) {
  std::erase(text, L'\n');
  return text;
}

namespace fs = std::filesystem;

constexpr int kMenuRename = 0;
constexpr int kMenuShowInFolder = 1;
constexpr int kMenuDelete = 2;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

CAdapterListFile& Files() { return CBllMain::GetInstance()->fileList; }

class FileListWindowTest : public FileListWindow {
 protected:
  // Opens the menu of the row at `position` and clicks its entry `entry`.
  UserScript& OpenMenuAndChoose(UserScript& script, int position, int entry) {
    auto at = std::make_shared<QPoint>();
    return script
        .Then([] { return true; },
              [=, this] {
                *at = RowControl(position, L"btn_file_operate");
                input_.Click(at->x(), at->y());
              })
        .Then([at] { return MenuShownAt(*at); },
              [=, this] {
                const QPoint row = MenuRow(*at, entry);
                input_.Click(row.x(), row.y());
              })
        .Then([at] { return !MenuShownAt(*at); }, [] { GetMainDlg()->GetNativeWidget()->activateWindow(); });
  }
  // Answers the box on top, once it shows `text`, with a click on its control `button`.
  UserScript& Answer(UserScript& script, const std::wstring& text, const wchar_t* button) {
    return script.Then([text] { return TopDialogTexts().find(text) != std::wstring::npos; },
                       [=, this] {
                         const QPoint at = DialogControl(button);
                         input_.Click(at.x(), at.y());
                       });
  }
  // A standing-in desktop opener early in PATH: a shell script of these lines.
  void UseOpener(const std::string& lines) {
    const fs::path bin = home_.Root() / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << lines;
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    if (oldPath_.empty()) oldPath_ = getenv("PATH");
    setenv("PATH", (bin.string() + ":" + oldPath_).c_str(), 1);
  }
  // A standing-in desktop opener that notes what it was asked to open.
  fs::path InstallOpener() {
    const fs::path record = home_.Root() / "opened.txt";
    UseOpener("printf '%s' \"$1\" > '" + record.string() + ".part' && mv '" + record.string() + ".part' '" +
              record.string() + "'\n");
    return record;
  }
  // Lists a file that is no real recording, "clip.mp4" in the videos folder; its path.
  fs::path ListAFile() {
    const fs::path file = home_.Root() / "Videos" / "clip.mp4";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "not much of a video";
    Files().AddItem(MakeFileListItem(Utf8ToWideStr(file.string()), 1.0));
    return file;
  }
  // Clicks the first row's play button and waits for the opener's note.
  bool PlayFirstRowUntilOpened(const fs::path& opened) {
    UserScript play;
    play.Then([] { return true; },
              [this] {
                const QPoint at = RowControl(0, L"btn_file_play");
                input_.Click(at.x(), at.y());
              })
        .Then([&] { return fs::exists(opened); }, [] {});
    return play.Run();
  }
  void TearDown() override {
    if (!oldPath_.empty()) setenv("PATH", oldPath_.c_str(), 1);
    FileListWindow::TearDown();
  }

  std::string oldPath_;
};

TEST_F(FileListWindowTest, RecordingsShowNewestFirstWithTheirProbedTextsAndRefreshInPlace) {
  Restart();
  EXPECT_FALSE(List()->IsVisible(TRUE)) << "only the empty notice without rows";
  const std::vector<std::wstring> files = RecordFiles(3);
  ASSERT_EQ(files.size(), 3u);
  ASSERT_EQ(Files().getCount(), 3);
  EXPECT_TRUE(List()->IsVisible(TRUE));
  for (int position = 0; position < 3; ++position) {
    SCOPED_TRACE(position);
    const FileListItem& item = Files().GetItems()[2 - position];
    const std::string file = WideToUtf8Str(files[2 - position]);
    ExpectItemDescribesFile(item, file, CheckMedia(file));
    SItemPanel* row = Row(position);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->FindChildByName(L"txt_item_fileName")->GetWindowText(), GetFileTitleOfPath(item.path, false));
    EXPECT_EQ(row->FindChildByName(L"txt_item_duration")->GetWindowText(), item.time);
    EXPECT_EQ(row->FindChildByName(L"txt_item_size")->GetWindowText(), item.size);
    EXPECT_EQ(row->FindChildByName(L"txt_item_date")->GetWindowText(), item.date);
    const wchar_t* skin = position % 2 == 0 ? L"md_bg_lsv_item2" : L"md_bg_lsv_item";
    ASSERT_NE(row->GetSkin(), nullptr);
    EXPECT_EQ(row->GetSkin(), SSkinPoolMgr::Instance().GetSkin(skin, row->GetScale())) << "skin " << position;
  }

  // The oldest file recorded again (its path now holds the longest recording): one row, in place.
  fs::copy_file(WideToUtf8Str(files[2]), WideToUtf8Str(files[0]), fs::copy_options::overwrite_existing);
  const MediaCheck again = CheckMedia(WideToUtf8Str(files[0]));
  Files().AddItem(MakeFileListItem(files[0], again.duration));
  ASSERT_EQ(Files().getCount(), 3);
  ExpectItemDescribesFile(Files().GetItems()[0], WideToUtf8Str(files[0]), again);
  EXPECT_EQ(Row(2)->FindChildByName(L"txt_item_duration")->GetWindowText(), Files().GetItems()[0].time);
  EXPECT_EQ(Row(2)->FindChildByName(L"txt_item_size")->GetWindowText(), Files().GetItems()[0].size);
}

TEST_F(FileListWindowTest, RenameInPlaceRefusesBadNamesAndFollowsAGoodOneIntoTheDataFile) {
  Restart();
  const std::vector<std::wstring> files = RecordFiles(2);
  ASSERT_EQ(files.size(), 2u);
  const fs::path newest = WideToUtf8Str(files[1]);
  const fs::path other = WideToUtf8Str(files[0]);
  const std::string otherBytes = Bytes(other);
  struct Case {
    const char* what;
    std::string typed;  // replaces the whole name
    const wchar_t* message;  // the failure shown, or none
  };
  const Case cases[] = {
      {"same name", newest.stem().string(), nullptr},
      {"colon", "a:b", L"重命名失败，文件名含有非法字符"},
      {"slash", "a/b", L"重命名失败，文件名含有非法字符"},
      {"empty", "", L"重命名失败，文件名含有非法字符"},
      {"another file's name", other.stem().string(), L"重命名失败，已存在该文件"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserScript script;
    OpenMenuAndChoose(script, 0, kMenuRename)
        .Then([] { return Files().GetItems()[1].renaming; },
              [&] {
                input_.Key(XK_a, XTestInput::kControl);
                input_.Key(XK_BackSpace);
                input_.Type(c.typed);
                input_.Key(XK_Return);
              });
    if (c.message) Answer(script, c.message, L"btn_ok");
    script.Then([] { return !Files().GetItems()[1].renaming && !TopDialog(); }, [] {});
    ASSERT_TRUE(script.Run());
    EXPECT_EQ(Files().GetItems()[1].path, files[1]);
    EXPECT_TRUE(fs::exists(newest));
    EXPECT_EQ(Bytes(other), otherBytes);
    EXPECT_EQ(Row(0)->FindChildByName(L"txt_item_fileName")->GetWindowText(), Utf8ToWideStr(newest.stem().string()));
  }

  UserScript good;
  OpenMenuAndChoose(good, 0, kMenuRename)
      .Then([] { return Files().GetItems()[1].renaming; },
            [this] {
              input_.Key(XK_a, XTestInput::kControl);
              input_.Type("新的 名字");
              input_.Key(XK_Return);
            })
      .Then([] { return !Files().GetItems()[1].renaming; }, [] {});
  ASSERT_TRUE(good.Run());
  const fs::path renamed = newest.parent_path().string() + "/新的 名字" + newest.extension().string();
  EXPECT_TRUE(fs::exists(renamed));
  EXPECT_FALSE(fs::exists(newest));
  EXPECT_EQ(Files().GetItems()[1].path, Utf8ToWideStr(renamed.string()));
  EXPECT_EQ(Row(0)->FindChildByName(L"txt_item_fileName")->GetWindowText(), L"新的 名字");
  // Written at once: a program killed now keeps the new name.
  EXPECT_EQ(StoredPaths(), (std::vector<std::wstring>{files[0], Utf8ToWideStr(renamed.string())}));

  Restart();
  ASSERT_EQ(Files().getCount(), 2);
  EXPECT_EQ(Row(0)->FindChildByName(L"txt_item_fileName")->GetWindowText(), L"新的 名字");
}

// The rename field opens on the whole name, from its first character, where the row has room for
// it: at 150 % and 200 % it opened scrolled as far as it had been scrolled while the row was laid
// out narrower, its first characters hidden and room to spare at its end.
TEST_F(FileListWindowTest, RenameOpensOnTheWholeNameFromItsStart) {
  Restart();
  ASSERT_EQ(RecordFiles(1).size(), 1u);
  // Listed as the program starts, as a person finds it.
  Restart();
  QSize shown, whole;
  std::wstring name;
  UserScript script;
  OpenMenuAndChoose(script, 0, kMenuRename)
      .Then([] { return Files().GetItems()[0].renaming; },
            [&] {
              SWindow* field = Row(0)->FindChildByName(L"txt_item_fileName");
              name = field->GetWindowText();
              // The text's ink within the white box, less its frame; the caret at its end adds to it.
              CRect box = field->GetWindowRect();
              box.DeflateRect(2, 2);
              const QPoint at = GetMainDlg()->GetNativeWidget()->mapToGlobal(QPoint(box.left, box.top));
              shown = ui_test::InkBounds(ui_test::SettledGrab(RECT{at.x(), at.y(), at.x() + box.Width(),
                                                                   at.y() + box.Height()})).size();
              whole = ui_test::InkOf(*GetMainDlg(), field).whole;
              input_.Key(XK_Return);
            })
      .Then([] { return !Files().GetItems()[0].renaming; }, [] {});
  ASSERT_TRUE(script.Run());
  EXPECT_GE(shown.width(), whole.width()) << QString::fromStdWString(name).toStdString();
}

// The same on desktops scaled to 150 % and 200 %, each in a process started on it.
TEST(FileListWindowScaledTest, RenameOpensOnTheWholeNameFromItsStart) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  ExpectPassesAtEachDpi("FileListWindowTest.RenameOpensOnTheWholeNameFromItsStart", {144, 192});
}

TEST_F(FileListWindowTest, DeleteAsksAndKeepsTheBoxChoiceForTheRun) {
  Restart();
  const std::vector<std::wstring> files = RecordFiles(3);
  ASSERT_EQ(files.size(), 3u);
  auto deleteNewest = [&](std::function<void(UserScript&)> answer) {
    UserScript script;
    OpenMenuAndChoose(script, 0, kMenuDelete);
    answer(script);
    script.Then([] { return !TopDialog(); }, [] {});
    EXPECT_TRUE(script.Run());
  };
  auto boxState = std::make_shared<bool>(false);
  auto noteBoxThen = [this, boxState](UserScript& s, const wchar_t* button, bool tick) {
    s.Then([] { return TopDialogTexts().find(L"确认删除视频") != std::wstring::npos; },
           [=, this] {
             *boxState = TopDialog()->FindChildByName(L"chk_delete")->IsChecked();
             if (tick) {
               const QPoint box = DialogControl(L"chk_delete");
               input_.Click(box.x(), box.y());
             }
             const QPoint at = DialogControl(button);
             input_.Click(at.x(), at.y());
           });
  };

  // Ticked, then cancelled: nothing goes, and the next confirmation shows the box ticked.
  deleteNewest([&](UserScript& s) { noteBoxThen(s, L"btn_no", true); });
  EXPECT_FALSE(*boxState);
  EXPECT_EQ(Files().getCount(), 3);
  deleteNewest([&](UserScript& s) { noteBoxThen(s, L"btn_close", false); });
  EXPECT_TRUE(*boxState);
  EXPECT_EQ(Files().getCount(), 3);
  // Still ticked: OK deletes the row and the file.
  deleteNewest([&](UserScript& s) { noteBoxThen(s, L"btn_ok", false); });
  EXPECT_EQ(Files().getCount(), 2);
  EXPECT_FALSE(fs::exists(WideToUtf8Str(files[2])));
  // Cleared: OK removes the row only.
  deleteNewest([&](UserScript& s) { noteBoxThen(s, L"btn_ok", true); });
  EXPECT_EQ(Files().getCount(), 1);
  EXPECT_TRUE(fs::exists(WideToUtf8Str(files[1])));
  EXPECT_EQ(StoredPaths(), std::vector<std::wstring>{files[0]});

  Restart();
  ASSERT_EQ(Files().getCount(), 1);
  EXPECT_EQ(Files().GetItems()[0].path, files[0]);
  deleteNewest([&](UserScript& s) { noteBoxThen(s, L"btn_no", false); });
  EXPECT_FALSE(*boxState) << "a new run starts with the box cleared";
}

// A list written by another program names files beside the recordings: each is named by its whole
// path, and only a regular file of a recorded kind is offered for deletion from disk, whatever the
// box was left at.
TEST_F(FileListWindowTest, EntriesOutsideTheRecordingFolderShowTheirWholePathAndOnlyRecordingsMayLeaveTheDisk) {
  Restart();
  const std::vector<std::wstring> recorded = RecordFiles(1);
  ASSERT_EQ(recorded.size(), 1u);
  const fs::path documents = home_.Root() / "Documents";
  const fs::path folder = documents / "thesis";
  fs::create_directories(folder);
  const fs::path thesis = documents / "thesis.docx";
  const fs::path video = documents / "holiday.mp4";
  std::ofstream(thesis) << "chapter one";
  std::ofstream(video) << "not recorded here";
  for (const fs::path& path : {folder, thesis, video}) Files().AddItem(MakeFileListItem(path.wstring(), 1.0));
  ASSERT_EQ(Files().getCount(), 4);

  struct Shown {
    std::wstring question;
    bool boxShown = false;
    bool boxTicked = false;  // as it opened
  };
  // Deletes the newest row: notes the question and whether the box shows, ticks the box when it
  // shows cleared, and confirms.
  auto deleteNewest = [this]() {
    auto shown = std::make_shared<Shown>();
    UserScript script;
    OpenMenuAndChoose(script, 0, kMenuDelete)
        .Then([] { return TopDialog() && TopDialog()->FindChildByName(L"txt_tip") &&
                          !TopDialog()->FindChildByName(L"txt_tip")->GetWindowText().empty(); },
              [this, shown] {
                shown->question = AsOneLine(TopDialog()->FindChildByName(L"txt_tip")->GetWindowText());
                SWindow* box = TopDialog()->FindChildByName(L"chk_delete");
                shown->boxShown = box->IsVisible(TRUE);
                shown->boxTicked = box->IsChecked();
                if (shown->boxShown && !box->IsChecked()) {
                  const QPoint at = DialogControl(L"chk_delete");
                  input_.Click(at.x(), at.y());
                }
              })
        .Then([] { return !TopDialog()->FindChildByName(L"chk_delete")->IsVisible(TRUE) ||
                          TopDialog()->FindChildByName(L"chk_delete")->IsChecked(); },
              [this] {
                const QPoint at = DialogControl(L"btn_ok");
                input_.Click(at.x(), at.y());
              })
        .Then([] { return !TopDialog(); }, [] {});
    EXPECT_TRUE(script.Run());
    return *shown;
  };

  const Shown forVideo = deleteNewest();
  EXPECT_EQ(forVideo.question, L"确认删除视频“" + video.wstring() + L"”？");
  EXPECT_TRUE(forVideo.boxShown);
  EXPECT_FALSE(fs::exists(video)) << "a regular file of a recorded kind may go, wherever it lies";

  const Shown forThesis = deleteNewest();
  EXPECT_EQ(forThesis.question, L"确认删除视频“" + thesis.wstring() + L"”？");
  EXPECT_FALSE(forThesis.boxShown);
  EXPECT_EQ(Bytes(thesis), "chapter one");

  const Shown forFolder = deleteNewest();
  EXPECT_EQ(forFolder.question, L"确认从列表中移除文件夹“" + folder.wstring() + L"”？");
  EXPECT_FALSE(forFolder.boxShown);
  EXPECT_TRUE(fs::is_directory(folder));

  // The recording in the recording folder is named by its name alone; the boxes not offered kept
  // the choice.
  const Shown forRecording = deleteNewest();
  EXPECT_EQ(forRecording.question, L"确认删除视频“" + GetFileTitleOfPath(recorded[0], false) + L"”？");
  EXPECT_TRUE(forRecording.boxShown);
  EXPECT_TRUE(forRecording.boxTicked);
  EXPECT_FALSE(fs::exists(WideToUtf8Str(recorded[0])));
  EXPECT_EQ(Files().getCount(), 0);
  EXPECT_TRUE(StoredPaths().empty());
}

// A recording on a drive not mounted now is shown as missing when played and keeps its row; it can
// still be taken off the list, with nothing offered to delete from disk.
TEST_F(FileListWindowTest, AnEntryOutOfReachIsShownMissingKeepsItsRowAndCanStillLeaveTheList) {
  Restart();
  const std::wstring away = (home_.Root() / "drive" / "Videos" / "away.mp4").wstring();
  Files().AddItem({away, L"00:00:01", L"2026/12/16/ 10:00:00", L"1.00KB", 1, false});
  ASSERT_EQ(Files().getCount(), 1);

  UserScript play;
  play.Then([] { return true; },
            [this] {
              const QPoint at = RowControl(0, L"btn_file_play");
              input_.Click(at.x(), at.y());
            });
  Answer(play, L"文件不存在!\n" + away, L"btn_ok");
  play.Then([] { return !TopDialog(); }, [] {});
  ASSERT_TRUE(play.Run());
  EXPECT_EQ(Files().getCount(), 1);
  EXPECT_EQ(StoredPaths(), std::vector<std::wstring>{away});

  auto question = std::make_shared<std::wstring>();
  auto boxShown = std::make_shared<bool>(true);
  UserScript remove;
  OpenMenuAndChoose(remove, 0, kMenuDelete)
      .Then([] { return TopDialog() && TopDialog()->FindChildByName(L"txt_tip") &&
                        !TopDialog()->FindChildByName(L"txt_tip")->GetWindowText().empty(); },
            [this, question, boxShown] {
              *question = AsOneLine(TopDialog()->FindChildByName(L"txt_tip")->GetWindowText());
              *boxShown = TopDialog()->FindChildByName(L"chk_delete")->IsVisible(TRUE);
              const QPoint at = DialogControl(L"btn_ok");
              input_.Click(at.x(), at.y());
            })
      .Then([] { return !TopDialog(); }, [] {});
  ASSERT_TRUE(remove.Run());
  EXPECT_EQ(*question, L"确认删除视频“" + away + L"”？");
  EXPECT_FALSE(*boxShown);
  EXPECT_EQ(Files().getCount(), 0);
  EXPECT_TRUE(StoredPaths().empty());
}

TEST_F(FileListWindowTest, PlayOpensTheFileEditOpensTheRecommendationAndAFileGoneBehindTheProgramsBackLeavesTheList) {
  const fs::path opened = InstallOpener();
  Restart();
  const std::vector<std::wstring> files = RecordFiles(2);
  ASSERT_EQ(files.size(), 2u);

  ASSERT_TRUE(PlayFirstRowUntilOpened(opened));
  EXPECT_EQ(Bytes(opened), WideToUtf8Str(files[1]));
  fs::remove(opened);

  {
    // The views that note what the controller asks stand in while the edit button is pressed.
    RecordingViews noting;
    UserScript edit;
    edit.Then([] { return true; },
              [this] {
                const QPoint at = RowControl(0, L"btn_file_edit");
                input_.Click(at.x(), at.y());
              })
        .Then([&] { return noting.Count("ShowRecommendDlg") == 1; }, [] {});
    EXPECT_TRUE(edit.Run());
  }
  SetRecordViews(mainViews_.get());

  UserScript folder;
  OpenMenuAndChoose(folder, 0, kMenuShowInFolder).Then([&] { return fs::exists(opened); }, [] {});
  ASSERT_TRUE(folder.Run());
  // No file manager on this session's bus: its folder opens.
  EXPECT_EQ(Bytes(opened), fs::path(WideToUtf8Str(files[1])).parent_path().string());
  fs::remove(opened);

  fs::remove(WideToUtf8Str(files[1]));
  UserScript missing;
  missing.Then([] { return true; },
               [this] {
                 const QPoint at = RowControl(0, L"btn_file_play");
                 input_.Click(at.x(), at.y());
               });
  Answer(missing, L"文件不存在!\n" + files[1], L"btn_ok");
  missing.Then([] { return Files().getCount() == 1 && !TopDialog(); }, [] {});
  ASSERT_TRUE(missing.Run());
  EXPECT_FALSE(fs::exists(opened));
  EXPECT_EQ(StoredPaths(), std::vector<std::wstring>{files[0]});
}

TEST_F(FileListWindowTest, PlayHandsAnExecutableFileNamedLikeARecordingToTheOpenerAndNeverRunsIt) {
  const fs::path opened = InstallOpener();
  Restart();
  // On an exFAT or NTFS drive every file has an execute bit; this one would leave a mark if run.
  const fs::path marker = home_.Root() / "ran";
  const fs::path script = home_.Root() / "recording_20240101.mp4";
  std::ofstream(script) << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  Files().AddItem(MakeFileListItem(script.wstring(), 1.0));
  ASSERT_EQ(Files().getCount(), 1);

  ASSERT_TRUE(PlayFirstRowUntilOpened(opened));
  EXPECT_EQ(Bytes(opened), script.string());
  EXPECT_FALSE(fs::exists(marker)) << "the file was run";
}

// Environment variables set (or unset, with no value) while the object lives.
class EnvironmentFor {
 public:
  explicit EnvironmentFor(const std::map<std::string, std::optional<std::string>>& values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  ~EnvironmentFor() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// A desktop that cannot open a recording or its folder says nothing itself: the list tells the
// person, naming the file or the folder. Either no opener is found at all, or the desktop's own
// opener finds no program for the item (nothing registered for any kind, no browser to fall back on).
TEST_F(FileListWindowTest, AFileOrFolderTheDesktopCannotOpenIsToldWithItsPath) {
  Restart();
  const fs::path folder = home_.Root() / "Videos" / "录屏 文件";
  const fs::path file = folder / "clip 1.mp4";
  fs::create_directories(folder);
  std::ofstream(file) << "not much of a video";
  Files().AddItem(MakeFileListItem(Utf8ToWideStr(file.string()), 1.0));
  ASSERT_EQ(Files().getCount(), 1);
  const fs::path nothing = home_.Root() / "nothing";
  fs::create_directories(nothing);
  std::ofstream(nothing / "mailcap") << "";

  const std::map<std::string, std::optional<std::string>> noOpener{{"PATH", nothing.string()}};
  const std::map<std::string, std::optional<std::string>> noProgram{
      {"XDG_DATA_DIRS", nothing.string()},    {"BROWSER", "velmaris-no-such-browser"},
      {"MAILCAPS", (nothing / "mailcap").string()}, {"XDG_CURRENT_DESKTOP", std::nullopt},
      {"DESKTOP_SESSION", std::nullopt},       {"KDE_FULL_SESSION", std::nullopt},
      {"GNOME_DESKTOP_SESSION_ID", std::nullopt}};
  const struct {
    const char* what;
    const std::map<std::string, std::optional<std::string>>& environment;
    bool folder;  // "文件位置" rather than play
  } cases[] = {{"no opener, play", noOpener, false},
               {"no opener, file location", noOpener, true},
               {"no program, play", noProgram, false},
               {"no program, file location", noProgram, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EnvironmentFor desktop(c.environment);
    UserScript script;
    if (c.folder) {
      OpenMenuAndChoose(script, 0, kMenuShowInFolder);
    } else {
      script.Then([] { return true; },
                  [this] {
                    const QPoint at = RowControl(0, L"btn_file_play");
                    input_.Click(at.x(), at.y());
                  });
    }
    const std::wstring told = c.folder ? L"文件夹打开失败!\n" + Utf8ToWideStr(folder.string())
                                       : L"文件打开失败!\n" + Utf8ToWideStr(file.string());
    Answer(script, told, L"btn_ok");
    script.Then([] { return !TopDialog(); }, [] {});
    ASSERT_TRUE(script.Run()) << "last shown: " << WideToUtf8Str(TopDialogTexts());
    EXPECT_EQ(Files().getCount(), 1);
  }
}

// The busy cursor as the test X server shows it over a window of this program that asks for it:
// every picture of its animation seen in 3 s.
std::vector<QImage> BusyCursorFrames(XTestInput& input) {
  QWidget sample;
  sample.setCursor(Qt::BusyCursor);
  sample.setGeometry(2000, 100, 64, 64);
  sample.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&sample));
  input.MovePointer(2032, 132);
  QTest::qWait(200);
  std::vector<QImage> frames;
  for (int i = 0; i < 150; ++i, QTest::qWait(20))
    if (const QImage frame = ShownCursor(); std::find(frames.begin(), frames.end(), frame) == frames.end())
      frames.push_back(frame);
  return frames;
}

// While the desktop's opener looks for a program to show the folder with (2 s here, and none found),
// the program's windows show the busy cursor from the click on 文件位置; it is gone once the
// failure is told.
TEST_F(FileListWindowTest, FileLocationShowsTheBusyCursorUntilTheOpenerAnswers) {
  UseOpener("sleep 2\nexit 3\n");
  Restart();
  const fs::path file = ListAFile();
  const std::vector<QImage> busyFrames = BusyCursorFrames(input_);
  const auto busy = [&busyFrames] {
    return std::find(busyFrames.begin(), busyFrames.end(), ShownCursor()) != busyFrames.end();
  };
  // A point of the list below its one row.
  const CRect list = List()->GetWindowRect();
  const QPoint spot = GetMainDlg()->GetNativeWidget()->mapToGlobal(QPoint(list.left + 20, list.bottom - 20));
  const std::wstring told = L"文件夹打开失败!\n" + Utf8ToWideStr(file.parent_path().string());
  bool busyShown = false, busyWhenTold = true;
  UserScript script;
  OpenMenuAndChoose(script, 0, kMenuShowInFolder)
      .Then([] { return true; }, [&] { input_.MovePointer(spot.x(), spot.y()); })
      .Then([&] { return (busyShown = busy()) || TopDialog(); }, [] {})
      .Then([told] { return TopDialogTexts().find(told) != std::wstring::npos; },
            [&] { busyWhenTold = busy(); });
  Answer(script, told, L"btn_ok").Then([] { return !TopDialog(); }, [] {});
  ASSERT_TRUE(script.Run()) << "last shown: " << WideToUtf8Str(TopDialogTexts());
  EXPECT_TRUE(busyShown) << "no busy cursor before the failure was told";
  EXPECT_FALSE(busyWhenTold);
}

// A double click on ▶ (two presses 80 ms apart) starts one opener for the row, and when it fails
// the person is told once; once that opener ended, the next press starts one again.
TEST_F(FileListWindowTest, ADoublePressOnPlayStartsOneOpenerAndTellsItsFailureOnce) {
  const fs::path calls = home_.Root() / "calls.txt";
  UseOpener("echo \"$1\" >> '" + calls.string() + "'\nsleep 1\nexit 4\n");
  Restart();
  const fs::path file = ListAFile();
  const auto lines = [&] {
    std::ifstream in(calls);
    return static_cast<int>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
  };
  const std::wstring told = L"文件打开失败!\n" + Utf8ToWideStr(file.string());
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    auto answered = std::make_shared<std::chrono::steady_clock::time_point>();
    UserScript script;
    script.Then([] { return true; },
                [this] {
                  const QPoint at = RowControl(0, L"btn_file_play");
                  input_.Click(at.x(), at.y());
                  std::this_thread::sleep_for(std::chrono::milliseconds(80));
                  input_.Click(at.x(), at.y());
                });
    Answer(script, told, L"btn_ok");
    script.Then([] { return !TopDialog(); }, [answered] { *answered = std::chrono::steady_clock::now(); })
        .Then([answered] { return std::chrono::steady_clock::now() - *answered > std::chrono::milliseconds(1500); },
              [] {});
    ASSERT_TRUE(script.Run()) << "last shown: " << WideToUtf8Str(TopDialogTexts());
    EXPECT_EQ(TopDialog(), nullptr) << "told again: " << WideToUtf8Str(TopDialogTexts());
    EXPECT_EQ(lines(), round);
  }
}

}  // namespace
