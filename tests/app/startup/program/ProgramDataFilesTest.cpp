// The program with data files a user or an earlier run left it: frame rates it cannot run at and
// an automatic stop weeks away in its settings, a camera item whose camera is gone, data and
// settings files it may not read, and data files with an entry nested far deeper than it writes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/media_check.h"

namespace {

using namespace program_test;

// Root reads and writes any file whatever its mode: the program runs without that right, as a user
// does.
std::string ProgramWithoutRootsOverride(const fs::path& scratch) {
  if (geteuid() != 0) return VELMARIS_PROGRAM;
  const fs::path program = scratch / "without-read-override";
  std::ofstream(program) << "#!/bin/sh\nexec setpriv --bounding-set -dac_override,-dac_read_search -- "
                         << VELMARIS_PROGRAM << "\n";
  fs::permissions(program, fs::perms::owner_all);
  return program.string();
}

using NamedBytes = std::pair<const char*, const char*>;

// Writes the files into the data folder, with no permission at all.
void WriteUnreadable(const Folders& folders, std::span<const NamedBytes> files) {
  fs::create_directories(folders.DataFolder());
  for (const auto& [name, bytes] : files) {
    std::ofstream(folders.DataFolder() / name, std::ios::binary) << bytes;
    fs::permissions(folders.DataFolder() / name, fs::perms::none, fs::perm_options::replace);
  }
}

// Each file as it was, its mode and its bytes, and a line of the data log naming it.
void ExpectLeftAsTheyWere(const Folders& folders, std::span<const NamedBytes> files) {
  const std::string log = ReadAll(folders.DataFolder() / "data-log.txt");
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    const fs::path file = folders.DataFolder() / name;
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::none);
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_EQ(ReadAll(file), bytes);
    EXPECT_NE(log.find(file.string() + " cannot be read"), std::string::npos) << log;
  }
}

TEST_F(ProgramTest, FrameRatesOutOfRangeRecordAtTheDefaultAndAStopPastThirtyTwoBitsDoesNotComeEarly) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  struct Case {
    const char* fps;
    const char* more;
  } cases[] = {
      {"0", ""},
      // 2^32 + 1000 ms, past what the options can set: the automatic stop is off instead (its
      // default minute would stop the recording early); cut to 32 bits it would stop it after one
      // second.
      {"-1", "auto_stop_enable=1\nauto_stop_enable_type=2\nauto_stop_type=1\nauto_stop_time=4294968296\n"},
      {"100000", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fps);
    // Off the start button, which the last case clicked: hovered, it would not show its blue.
    input.MovePointer(3800, 1000);
    Folders folders(scratch_ / (std::string("fps") + k.fps), scratch_ / "runtime");
    folders.WriteSettings(std::string("[param]\nvideo_fps=") + k.fps + "\n" + k.more);
    const pid_t pid = StartTracked(folders);
    ASSERT_GT(pid, 0);
    RECT rc{};
    ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
    const fs::path file = StartRecording(input, folders, rc);
    ASSERT_FALSE(file.empty());
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const POINT stop = StopButton(rc);
    EXPECT_EQ(ScreenPixel(stop.x, stop.y), kStopRed) << "the recording still runs";
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(Ended(pid), 0);
    const MediaCheck media = CheckMedia(file.string());
    EXPECT_GT(media.videoFrames, 0);
    // Timed at the default rate; on a busy machine some pictures may be lost on the way.
    EXPECT_NEAR(media.baseFps, 25.0, 0.01);
    EXPECT_GT(media.duration, 2.5);
    EXPECT_NE(ReadAll(folders.DataFolder() / "data-log.txt").find(std::string("video_fps=") + k.fps),
              std::string::npos);
  }
}

TEST_F(ProgramTest, CameraItemWithoutACameraIsSavedAsItWasLoaded) {
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const auto startAndLeave = [&] {
    const pid_t pid = StartTracked(folders);
    ASSERT_GT(pid, 0);
    RECT rc{};
    ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(Ended(pid), 0);
  };
  startAndLeave();
  const fs::path modes = folders.DataFolder() / "data-info-modes.xml";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(modes.c_str()));
  pugi::xml_node scene = doc.child("content")
                             .find_child_by_attribute("item", "name", "分屏录制")
                             .child("mode")
                             .child("memoRec")
                             .child("task");
  ASSERT_TRUE(scene);
  pugi::xml_node camera = scene.append_child("dshow");
  for (const auto& [name, value] : {std::pair{"id", "/dev/video7"}, {"dimension", "1280x720"}, {"active", "true"},
                                    {"pos", "12.00,34.00"}, {"scale", "0.50,0.50"}, {"type", "3"}})
    camera.append_attribute(name) = value;
  ASSERT_TRUE(doc.save_file(modes.c_str()));
  const auto savedCamera = [&] {
    pugi::xml_document saved;
    saved.load_file(modes.c_str());
    std::ostringstream text;
    saved.child("content")
        .find_child_by_attribute("item", "name", "分屏录制")
        .child("mode")
        .child("memoRec")
        .child("task")
        .child("dshow")
        .print(text, "", pugi::format_raw);
    return text.str();
  };
  startAndLeave();
  const std::string afterOneRun = savedCamera();
  EXPECT_NE(afterOneRun.find("id=\"/dev/video7\""), std::string::npos) << afterOneRun;
  EXPECT_NE(afterOneRun.find("dimension=\"1280x720\""), std::string::npos) << afterOneRun;
  startAndLeave();
  EXPECT_EQ(savedCamera(), afterOneRun);
}

TEST_F(ProgramTest, DataFilesItMayNotReadAreLoggedAndLeftAsTheyAre) {
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const NamedBytes files[] = {
      {"data-info-files.xml", "<content>\n\t<item path=\"/nowhere/a.mp4\" duration=\"3\" />\n</content>\n"},
      {"data-info-modes.xml", "<content current=\"全屏录制\">\n\t<item name=\"全屏录制\" mode=\"1\" />\n</content>\n"},
      {"timer-queue-job.xml", "<content>\n\t<item name=\"a\" />\n</content>\n"},
      {"data-wtmrks.xml", "<content>\n\t<task type=\"4\">\n\t\t<text text=\"a\" />\n\t</task>\n</content>\n"},
  };
  WriteUnreadable(folders, files);
  const pid_t pid = StartTracked(folders, ProgramWithoutRootsOverride(scratch_));
  ASSERT_GT(pid, 0);
  RECT rc{};
  ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
  ExpectLeftAsTheyWere(folders, files);
}

// A sample of the data file as the program writes it, its closing tags cut off.
std::string SampleWithoutItsEnd(const char* target, const std::string& end) {
  std::string sample = ReadAll(fs::path(SOURCE_DIR) / "fuzz/corpus" / target / "sample");
  const size_t at = sample.rfind(end);
  EXPECT_NE(at, std::string::npos) << target;
  sample.resize(at);
  return sample;
}

std::string Nested(size_t levels, const char* name) {
  std::string open, close;
  for (size_t i = 0; i < levels; ++i) {
    open += std::string("<") + name + ">";
    close += std::string("</") + name + ">";
  }
  return open + "\n" + close;
}

constexpr size_t kDeepLevels = 262144;

// Damaged files are kept beside the file as "<file>.damaged-<time stamp>".
bool HasDamagedCopy(const fs::path& file, const std::string& bytes) {
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged-"))
      return ReadAll(entry.path()) == bytes;
  return false;
}

// Freed one call per level, such an entry overflowed the stack before the main window.
TEST_F(ProgramTest, DataFilesWithAnEntryNestedFarDeeperThanWrittenStartAndKeepTheirWholeEntries) {
  const std::string deep = Nested(kDeepLevels, "a");
  const std::string cut = deep.substr(0, deep.find('\n'));
  struct File {
    const char* name;
    std::string bytes;
    // A whole entry the program keeps writing.
    const char* kept;
  };
  std::string watermarks = "<?xml version=\"1.0\"?>\n<content>\n\t<task type=\"0\">\n";
  for (int n = 0; n < 100; ++n) watermarks += "\t\t<text text=\"mark " + std::to_string(n) + "\" type=\"5\" />\n";
  const std::vector<std::vector<File>> runs = {
      {
          {"data-info-files.xml", SampleWithoutItsEnd("fuzz_file_list", "</content>") + "<item path=\"x\">" + cut,
           "path=\"/dev/null\""},
          {"data-info-modes.xml", SampleWithoutItsEnd("fuzz_mode_list", "</content>") + "<item name=\"x\">" + cut,
           "窗口录制模式"},
          {"timer-queue-job.xml", SampleWithoutItsEnd("fuzz_timer_queue", "</content>") + "<dataRec name=\"x\">" + cut,
           "morning"},
          {"data-wtmrks.xml", SampleWithoutItsEnd("fuzz_wtmrk_store", "</task>") + "<text text=\"x\">" + cut,
           "VELMARIS"},
      },
      // A 101st watermark, well formed but nested that deep, past the hundred the program keeps.
      {{"data-wtmrks.xml", watermarks + "\t\t<text>" + deep + "</text>\n\t</task>\n</content>\n", "mark 99"}},
  };
  for (const std::vector<File>& files : runs) {
    SCOPED_TRACE(files.size() == 1 ? "a deep 101st watermark" : "cut inside a deep last entry");
    fs::remove_all(scratch_ / "home");
    const Folders folders(scratch_ / "home", scratch_ / "runtime");
    fs::create_directories(folders.DataFolder());
    for (const File& file : files) std::ofstream(folders.DataFolder() / file.name, std::ios::binary) << file.bytes;
    ASSERT_NO_FATAL_FAILURE(StartDrawn());
    EndTheRun();

    const std::string log = ReadAll(folders.DataFolder() / "data-log.txt");
    for (const File& file : files) {
      SCOPED_TRACE(file.name);
      const fs::path path = folders.DataFolder() / file.name;
      EXPECT_TRUE(HasDamagedCopy(path, file.bytes));
      EXPECT_NE(log.find((folders.DataFolder() / file.name).string() + " is damaged"), std::string::npos)
          << log.substr(0, 4000);
      const std::string now = ReadAll(path);
      EXPECT_NE(now.find(file.kept), std::string::npos) << now.substr(0, 4000);
      EXPECT_LT(now.size(), 64u * 1024) << "the deep entry is still there";
    }
  }
}

// Where the main window's 设置 is, and in the dialog (from its top-left corner, inside its 7-pixel
// shadow) its page button 更多, that page's first check box (the floating bar) and the close button.
POINT SettingsOpener(const RECT& main) { return POINT{main.left + 60, main.bottom - 40 - 60}; }
constexpr POINT kMorePage{7 + 55, 7 + 41 + 10 + 4 * 40 + 20};
constexpr POINT kFloatingBarCheck{7 + 111 + 24 + 8, 7 + 41 + 10 + 30 + 30 + 15};
POINT SettingsClose(const RECT& dialog) { return POINT{dialog.right - 7 - 20 - 8, dialog.top + 7 + 20}; }

// A window may take its first input only once it is drawn: a step is tried again after a while
// when its effect did not show.
bool Until(const std::function<void()>& step, const std::function<bool()>& done) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    step();
    if (Eventually(done, std::chrono::seconds(3))) return true;
  }
  return false;
}

// Answers the box that tells the person settings will not be kept.
void AnswerTheNotice(XTestInput& input) {
  HWND box = nullptr;
  ASSERT_TRUE(Eventually([&] { return (box = ShownWindowTitled(L"提示")) != nullptr; })) << "nobody was told";
  RECT boxRect{};
  ASSERT_TRUE(GetWindowRect(box, &boxRect));
  const POINT ok = BoxOkButton(boxRect);
  ASSERT_TRUE(Until([&] { input.Click(ok.x, ok.y); }, [] { return ShownWindowTitled(L"提示") == nullptr; }));
}

void CloseSettings(XTestInput& input, const RECT& dialog) {
  const POINT close = SettingsClose(dialog);
  ASSERT_TRUE(Until([&] { input.Click(close.x, close.y); }, [] { return ShownWindowTitled(L"设置") == nullptr; }));
}

// Opens 设置; its rectangle, or nothing when it did not show.
std::optional<RECT> OpenSettings(XTestInput& input, const RECT& main) {
  const POINT opener = SettingsOpener(main);
  HWND settings = nullptr;
  RECT dialog{};
  if (!Until([&] { input.Click(opener.x, opener.y); },
             [&] { return (settings = ShownWindowTitled(L"设置")) != nullptr; }) ||
      !GetWindowRect(settings, &dialog))
    return std::nullopt;
  return dialog;
}

// In 设置, on its page 更多, unticks the floating bar's box (shown ticked), then closes the dialog,
// which saves the settings.
void UntickTheFloatingBar(XTestInput& input, const RECT& main) {
  const std::optional<RECT> opened = OpenSettings(input, main);
  ASSERT_TRUE(opened) << "设置 did not open";
  const RECT dialog = *opened;
  // The box's blue fill when ticked, not only the blue frame the pointer gives it.
  const POINT check{dialog.left + kFloatingBarCheck.x, dialog.top + kFloatingBarCheck.y};
  const auto ticked = [&] {
    int blue = 0;
    for (const unsigned long colour : ScreenArea(RECT{check.x - 10, check.y - 10, check.x + 11, check.y + 11}))
      blue += (colour & 0xFF) > 200 && ((colour >> 16) & 0xFF) < 0x60 && ((colour >> 8) & 0xFF) > 0x60 &&
              ((colour >> 8) & 0xFF) < 0xB0;
    return blue > 40;
  };
  ASSERT_TRUE(Until([&] { input.Click(dialog.left + kMorePage.x, dialog.top + kMorePage.y); }, ticked))
      << "the floating bar is not shown ticked";
  input.Click(check.x, check.y);
  ASSERT_TRUE(Eventually([&] { return !ticked(); })) << "the change was not made";
  CloseSettings(input, dialog);
}

// Taken as empty, each file was written back holding only the keys the run set.
TEST_F(ProgramTest, SettingsFilesItMayNotReadAreNeverWrittenAndThePersonIsToldOnce) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const NamedBytes files[] = {
      {"setting.ini",
       "[main]\nui_mode=1\nui_audio=1\n[param]\nout_dir=/srv/rec\nvideo_fps=30\naudio_sample_rate=48000\n"
       "video_effect_open=1\nwtmark_enable=1\n[window]\nwindow_close_tip=0\nwindow_close_type=1\n"
       "window_show_flow=1\nwindow_enable_countdown=0\n"},
      {"config-keyboard.ini",
       "[app]\nenable=1\n[chooseFont]\niPointSize=240\nrgbColors=255\n[logFont]\nlfHeight=-32\n"
       "lfFaceName=DejaVu Sans\n[color]\ncolorBkgnd=0\nalphaBkgnd=0.500000\n"},
  };
  WriteUnreadable(folders, files);
  const pid_t pid = StartTracked(folders, ProgramWithoutRootsOverride(scratch_));
  ASSERT_GT(pid, 0);
  RECT rc{};
  ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
  ASSERT_NO_FATAL_FAILURE(AnswerTheNotice(input));
  ASSERT_NO_FATAL_FAILURE(UntickTheFloatingBar(input, rc));
  EXPECT_EQ(ShownWindowTitled(L"提示"), nullptr) << "told twice";
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
  ExpectLeftAsTheyWere(folders, files);
}

// People keep settings in a dotfiles folder of links, sometimes one the program may not write, or
// make a file read-only: every change was dropped unsaid, and the read-only file replaced anyway.
TEST_F(ProgramTest, SettingsFilesItMayNotWriteAreLeftAsTheyAreAndThePersonIsToldOnce) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  const std::string settings =
      "[main]\nui_mode=1\n[param]\nvideo_fps=30\naudio_sample_rate=48000\n[window]\nwindow_close_tip=0\n"
      "window_close_type=1\nwindow_show_flow=1\nwindow_enable_countdown=0\n";
  const std::string keyboard = "[app]\nenable=1\n[chooseFont]\niPointSize=240\n";
  struct Case {
    const char* what;
    // Makes the files in the data folder; the files whose bytes and modes must stay.
    std::function<std::vector<fs::path>(const Folders&)> make;
  };
  const Case cases[] = {
      {"linked into a folder it may not write",
       [&](const Folders& folders) {
         const fs::path dotfiles = folders.root / "dotfiles";
         fs::create_directories(dotfiles);
         std::ofstream(dotfiles / "setting.ini") << settings;
         std::ofstream(dotfiles / "config-keyboard.ini") << keyboard;
         fs::permissions(dotfiles, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
         fs::create_directories(folders.DataFolder());
         fs::create_symlink(dotfiles / "setting.ini", folders.DataFolder() / "setting.ini");
         fs::create_symlink(dotfiles / "config-keyboard.ini", folders.DataFolder() / "config-keyboard.ini");
         return std::vector<fs::path>{dotfiles / "setting.ini", dotfiles / "config-keyboard.ini"};
       }},
      {"setting.ini of mode 0444",
       [&](const Folders& folders) {
         folders.WriteSettings(settings);
         const fs::path file = folders.DataFolder() / "setting.ini";
         fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                         fs::perm_options::replace);
         return std::vector<fs::path>{file};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.MovePointer(3800, 1000);
    const Folders folders(scratch_ / c.what, scratch_ / "runtime");
    const std::vector<fs::path> kept = c.make(folders);
    std::vector<std::pair<std::string, fs::perms>> before;
    for (const fs::path& file : kept) before.emplace_back(ReadAll(file), fs::status(file).permissions());

    const pid_t pid = StartTracked(folders, ProgramWithoutRootsOverride(scratch_));
    ASSERT_GT(pid, 0);
    RECT rc{};
    ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
    ASSERT_NO_FATAL_FAILURE(UntickTheFloatingBar(input, rc));
    ASSERT_NO_FATAL_FAILURE(AnswerTheNotice(input));
    // The dialog saves again as it closes: not told again.
    const std::optional<RECT> dialog = OpenSettings(input, rc);
    ASSERT_TRUE(dialog) << "设置 did not open";
    ASSERT_NO_FATAL_FAILURE(CloseSettings(input, *dialog));
    EXPECT_FALSE(Eventually([] { return ShownWindowTitled(L"提示") != nullptr; }, std::chrono::seconds(2)))
        << "told twice";
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(Ended(pid), 0);

    const std::string log = ReadAll(folders.DataFolder() / "data-log.txt");
    for (size_t i = 0; i < kept.size(); ++i) {
      SCOPED_TRACE(kept[i].string());
      EXPECT_EQ(ReadAll(kept[i]), before[i].first);
      EXPECT_EQ(fs::status(kept[i]).permissions(), before[i].second);
      const fs::path listed = folders.DataFolder() / kept[i].filename();
      EXPECT_TRUE(fs::is_symlink(listed) == (listed != kept[i]));
      // (The keystroke display's file is written as the program ends.)
      EXPECT_NE(log.find("/" + kept[i].filename().string() + " cannot be written"), std::string::npos) << log;
    }
    // The scratch folder goes whole at the end.
    std::error_code ignored;
    fs::permissions(folders.root / "dotfiles", fs::perms::owner_all, fs::perm_options::replace, ignored);
  }
}

// A log that is a FIFO with no reader: opened as a file, it held the start for good, deaf to
// SIGTERM. It is left alone, its lines going nowhere.
TEST_F(ProgramTest, LogsThatAreFifosNeitherHoldTheStartNorTheEnd) {
  const struct {
    const char* log;
    // What makes the program write to it at start.
    const char* damagedList;
  } cases[] = {
      {"timer-log.txt", nullptr},
      {"data-log.txt", "<content>\n\t<item path=\"/nowhere/a.mp4\" duration=\"3\" />\n\t<item path=\"/nowh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    const Folders folders(scratch_ / c.log, scratch_ / "runtime");
    fs::create_directories(folders.DataFolder());
    const fs::path fifo = folders.DataFolder() / c.log;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    if (c.damagedList) std::ofstream(folders.DataFolder() / "data-info-files.xml") << c.damagedList;
    const pid_t pid = StartTracked(folders);
    ASSERT_GT(pid, 0);
    RECT rc{};
    ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(Ended(pid), 0);
    EXPECT_TRUE(fs::is_fifo(fifo));
  }
}

}  // namespace
