// The automatic stop and the segments as a person meets them in the main window: an option for the
// next recording only is on for one recording, after which its switch shows it off and the next
// recording runs as if it never was; every segment of a segmented recording is listed in order, in
// the list's file too, and still is after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/startup/program/look_fixture.h"
#include "tests/support/noise_window.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/media_check.h"

namespace {

using namespace program_test;
using namespace std::chrono_literals;

// No countdown, pictures at 480 × 360 (the software renderer keeps up), and the option for the
// next recording only.
constexpr char kOnceOnlyAutoStop[] =
    "[window]\nwindow_enable_countdown=0\n[param]\nvideo_resolution=1\n"
    "auto_stop_enable=1\nauto_stop_enable_type=1\nauto_stop_type=1\nauto_stop_time=2000\n";
// Segments of the least size the options offer, 1 MiB, the pictures at the best quality: over
// noise on the screen a segment fills within seconds.
constexpr char kOnceOnlySegments[] =
    "[window]\nwindow_enable_countdown=0\n[param]\nvideo_resolution=1\nvideo_quality=NoLoss\n"
    "subsection_open=1\nsubsection_open_type=1\nsubsection_type=2\nsubsection_size=1048576\n";
constexpr std::uintmax_t kSegmentBytes = 1048576;
// An automatic stop by size, 2 MiB, over noise.
constexpr char kStopBySize[] =
    "[window]\nwindow_enable_countdown=0\n[param]\nvideo_resolution=1\n"
    "auto_stop_enable=1\nauto_stop_enable_type=2\nauto_stop_type=2\nauto_stop_size=2097152\n";
constexpr std::uintmax_t kStopBytes = 2097152;
constexpr double kAutoStopSeconds = 2.0;
constexpr unsigned long kCurrentPageButton = 0xE3EEFF;
constexpr unsigned long kListHeaderGrey = 0xF5F5F5;

// The recordings in the videos folder, by name.
std::set<fs::path> RecordedFiles(const Folders& folders) {
  std::set<fs::path> files;
  if (!fs::is_directory(folders.Videos())) return files;
  for (const auto& entry : fs::directory_iterator(folders.Videos())) files.insert(entry.path());
  return files;
}

// The paths the recorded-file list's data file holds, in its order.
std::vector<fs::path> ListedPaths(const Folders& folders) {
  std::vector<fs::path> paths;
  pugi::xml_document doc;
  if (!doc.load_file((folders.DataFolder() / "data-info-files.xml").c_str())) return paths;
  for (pugi::xml_node item : doc.child("content").children("item")) paths.emplace_back(item.attribute("path").value());
  return paths;
}

// The number a segment file's name ends with: "<start time>_<n>.<extension>".
int SegmentNumber(const fs::path& file) {
  const std::string stem = file.stem().string();
  return std::stoi(stem.substr(stem.rfind('_') + 1));
}

class RecordingOptionsProgram : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(input_.IsReady());
    input_.MovePointer(3800, 1000);
  }

  // A switch of the main view's tool rows as drawn; the watermark switch, off in these runs,
  // shows how an off switch looks.
  std::vector<unsigned long> SwitchLook(int row) const { return ScreenArea(ToolSwitch(run_.rc, row)); }
  bool ShowsOff(int row) const { return SwitchLook(row) == SwitchLook(kWatermark); }
  // The end of a recording shows the file list: the switches are on the recording page, which
  // its page button brings back. The list shows once the recording has let go of its output,
  // which a busy machine makes later than the listing of its files: a click before that would
  // have its page taken away again.
  void ShowTheRecordingPage() {
    ASSERT_TRUE(Eventually([&] { return PageShown(kFileListPage); }, 60s)) << "the end did not show the file list";
    const POINT page = PageButton(kRecordingPage);
    input_.Click(page.x, page.y);
    input_.MovePointer(3800, 1000);
    ASSERT_TRUE(Eventually([&] { return PageShown(kRecordingPage); })) << "the recording page did not come back";
  }
  // The page buttons, 120 × 40 under the record bar, the shown page's marked in a colour of its
  // own; only the file list has the grey header.
  enum Page { kRecordingPage = 0, kFileListPage = 1 };
  POINT PageButton(Page page) const {
    return POINT{run_.rc.left + kPageButtonsWidth / 2,
                 run_.rc.top + kPagesTop + kPageButtonHeight * page + kPageButtonHeight / 2};
  }
  bool PageShown(Page page) const {
    const POINT header{run_.rc.left + kPageButtonsWidth + 4, run_.rc.top + kPagesTop + 4};
    const bool listHeader = ScreenPixel(header.x, header.y) == kListHeaderGrey;
    const bool marked = ScreenPixel(run_.rc.left + 4, PageButton(page).y) == kCurrentPageButton;
    return marked && listHeader == (page == kFileListPage);
  }

  // Clicks the start button and waits until the recording writes; the files it added so far
  // (none when it did not start).
  std::set<fs::path> StartARecording() {
    const std::set<fs::path> before = RecordedFiles(*run_.folders);
    const POINT start = StartButton(run_.rc);
    input_.Click(start.x, start.y);
    input_.MovePointer(3800, 1000);
    std::set<fs::path> added;
    Eventually([&] {
      added.clear();
      for (const fs::path& file : RecordedFiles(*run_.folders))
        if (!before.contains(file) && fs::file_size(file) > 0) added.insert(file);
      return !added.empty();
    }, 60s);
    return added;
  }
  bool Recording() {
    const POINT stop = StopButton(run_.rc);
    return Eventually([&] { return ScreenPixel(stop.x, stop.y) == kStopRed; });
  }
  void ClickStop() {
    const POINT stop = StopButton(run_.rc);
    input_.Click(stop.x, stop.y);
    input_.MovePointer(3800, 1000);
  }
  // The stop button gone; the start button that takes its place may show as hovered.
  bool RecordingEnded() {
    const POINT stop = StopButton(run_.rc);
    return Eventually([&] { return ScreenPixel(stop.x, stop.y) != kStopRed; }, 60s);
  }

  XTestInput input_;
};

TEST_F(RecordingOptionsProgram, AnAutomaticStopForTheNextRecordingOnlyStopsItAndTurnsItsSwitchOff) {
  ASSERT_NO_FATAL_FAILURE(StartDrawn(kOnceOnlyAutoStop));
  ASSERT_FALSE(ShowsOff(kAutoStop)) << "the automatic stop's switch does not show it on";

  const std::set<fs::path> first = StartARecording();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_TRUE(RecordingEnded()) << "the automatic stop did not end the recording";
  ASSERT_TRUE(Eventually([&] { return IsListed(*run_.folders, *first.begin()); }, 60s));
  EXPECT_NEAR(CheckMedia(first.begin()->string()).duration, kAutoStopSeconds, 0.2);
  ASSERT_NO_FATAL_FAILURE(ShowTheRecordingPage());
  EXPECT_TRUE(Eventually([&] { return ShowsOff(kAutoStop); })) << "the switch still shows the automatic stop on";

  // The next recording runs past the former limit until it is stopped.
  const std::set<fs::path> second = StartARecording();
  ASSERT_EQ(second.size(), 1u);
  ASSERT_TRUE(Recording());
  std::this_thread::sleep_for(std::chrono::duration<double>(kAutoStopSeconds + 1.5));
  EXPECT_EQ(ScreenPixel(StopButton(run_.rc).x, StopButton(run_.rc).y), kStopRed) << "the second recording stopped";
  ClickStop();
  ASSERT_TRUE(Eventually([&] { return IsListed(*run_.folders, *second.begin()); }, 60s));
  EXPECT_GT(CheckMedia(second.begin()->string()).duration, kAutoStopSeconds + 1.0);
  EndTheRun();
}

// The size is a medium's: the file the stop ends is never larger, and fills most of it (but for the
// end of the picture: a key frame with the frames shown before it, large over noise).
TEST_F(RecordingOptionsProgram, AnAutomaticStopBySizeEndsTheFileWithinItsSize) {
  const NoiseWindow noise;
  ASSERT_TRUE(noise.IsShown());
  ASSERT_NO_FATAL_FAILURE(StartDrawn(kStopBySize));
  const std::set<fs::path> recorded = StartARecording();
  ASSERT_EQ(recorded.size(), 1u);
  ASSERT_TRUE(RecordingEnded()) << "the automatic stop did not end the recording";
  const fs::path file = *recorded.begin();
  ASSERT_TRUE(Eventually([&] { return IsListed(*run_.folders, file); }, 60s));
  std::printf("a stop at 2 MiB: %ju bytes\n", fs::file_size(file));
  EXPECT_LE(fs::file_size(file), kStopBytes);
  EXPECT_GE(fs::file_size(file), kStopBytes * 3 / 4);
  const MediaCheck m = CheckMedia(file.string());
  EXPECT_TRUE(m.opened);
  EXPECT_EQ(m.decodeErrors, 0);
  EndTheRun();
}

TEST_F(RecordingOptionsProgram, EverySegmentIsListedInOrderAlsoAfterARestartAndSegmentsForOneRecordingEndWithIt) {
  const NoiseWindow noise;
  ASSERT_TRUE(noise.IsShown());
  ASSERT_NO_FATAL_FAILURE(StartDrawn(kOnceOnlySegments));
  ASSERT_FALSE(ShowsOff(kSegments)) << "the segment switch does not show segments on";

  ASSERT_FALSE(StartARecording().empty());
  ASSERT_TRUE(Recording());
  // Three closed segments and a fourth begun.
  ASSERT_TRUE(Eventually([&] { return RecordedFiles(*run_.folders).size() >= 4; }, 60s));
  ClickStop();
  ASSERT_TRUE(RecordingEnded());
  // The recording ends with the last of its sound, maybe in one more segment: the list is awaited
  // until it holds what is on disk.
  std::vector<fs::path> segments;
  const bool allListed = Eventually([&] {
    const std::set<fs::path> recorded = RecordedFiles(*run_.folders);
    segments.assign(recorded.begin(), recorded.end());
    std::sort(segments.begin(), segments.end(),
              [](const fs::path& a, const fs::path& b) { return SegmentNumber(a) < SegmentNumber(b); });
    return ListedPaths(*run_.folders) == segments;
  }, 60s);
  EXPECT_TRUE(allListed) << "on disk " << segments.size() << ", listed " << ListedPaths(*run_.folders).size();
  // Each cut once about full: the pictures still in the encoder when it filled land in it too.
  for (std::size_t i = 0; i < segments.size(); ++i) {
    SCOPED_TRACE(segments[i].string());
    EXPECT_GT(CheckMedia(segments[i].string()).videoFrames, 0);
    if (i + 1 < segments.size()) {
      EXPECT_GT(fs::file_size(segments[i]), kSegmentBytes / 2);
    }
  }
  ASSERT_NO_FATAL_FAILURE(ShowTheRecordingPage());
  EXPECT_TRUE(Eventually([&] { return ShowsOff(kSegments); })) << "the switch still shows segments on";

  // The next recording is one file however large it grows.
  const std::set<fs::path> next = StartARecording();
  ASSERT_EQ(next.size(), 1u);
  ASSERT_TRUE(Recording());
  EXPECT_TRUE(Eventually([&] { return fs::file_size(*next.begin()) > 2 * kSegmentBytes; }, 60s));
  ClickStop();
  ASSERT_TRUE(Eventually([&] { return IsListed(*run_.folders, *next.begin()); }, 60s));
  EXPECT_EQ(RecordedFiles(*run_.folders).size(), segments.size() + 1);
  EXPECT_GT(fs::file_size(*next.begin()), 2 * kSegmentBytes);
  EndTheRun();

  std::vector<fs::path> listed = segments;
  listed.push_back(*next.begin());
  run_.pid = StartTracked(*run_.folders);
  ASSERT_GT(run_.pid, 0);
  run_.main = WaitForDrawnMainWindow(run_.rc);
  ASSERT_NE(run_.main, nullptr);
  EXPECT_EQ(ListedPaths(*run_.folders), listed);
  EXPECT_TRUE(ShowsOff(kSegments)) << "segments came back on after the restart";
  EndTheRun();
}

}  // namespace
