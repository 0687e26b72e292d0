// The program with data files a user or an earlier run left it: frame rates it cannot run at and
// an automatic stop weeks away in its settings, a camera item whose camera is gone, and data files
// it may not read.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <thread>

#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/media_check.h"

namespace {

using namespace program_test;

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
  fs::create_directories(folders.DataFolder());
  const std::pair<const char*, const char*> files[] = {
      {"data-info-files.xml", "<content>\n\t<item path=\"/nowhere/a.mp4\" duration=\"3\" />\n</content>\n"},
      {"data-info-modes.xml", "<content current=\"全屏录制\">\n\t<item name=\"全屏录制\" mode=\"1\" />\n</content>\n"},
      {"timer-queue-job.xml", "<content>\n\t<item name=\"a\" />\n</content>\n"},
      {"data-wtmrks.xml", "<content>\n\t<task type=\"4\">\n\t\t<text text=\"a\" />\n\t</task>\n</content>\n"},
  };
  for (const auto& [name, bytes] : files) {
    std::ofstream(folders.DataFolder() / name, std::ios::binary) << bytes;
    fs::permissions(folders.DataFolder() / name, fs::perms::none, fs::perm_options::replace);
  }
  // Root reads any file whatever its mode: the program runs without that right, as a user does.
  std::string program = VELMARIS_PROGRAM;
  if (geteuid() == 0) {
    program = (scratch_ / "without-read-override").string();
    std::ofstream(program) << "#!/bin/sh\nexec setpriv --bounding-set -dac_override,-dac_read_search -- "
                           << VELMARIS_PROGRAM << "\n";
    fs::permissions(program, fs::perms::owner_all);
  }
  const pid_t pid = StartTracked(folders, program);
  ASSERT_GT(pid, 0);
  RECT rc{};
  ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);

  const std::string log = ReadAll(folders.DataFolder() / "data-log.txt");
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    const fs::path file = folders.DataFolder() / name;
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::none);
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_EQ(ReadAll(file), bytes);
    EXPECT_NE(log.find(name + std::string(" cannot be read")), std::string::npos) << log;
  }
}

}  // namespace
