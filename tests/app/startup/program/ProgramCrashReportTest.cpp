// A crash of the real program, reported by its next start once the main window shows, while the
// program runs on; damaged and oversized reports left in the folder never end the program.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/process/window_helpers.h"
#include "tests/engine/window_helper/eventually.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/support/XTestInput.h"
#include "tests/support/recording_opener.h"

namespace {

using namespace program_test;
using namespace std::chrono_literals;

std::string CrashPosts() { return LocalHttpServer::Get().Collected("program-crash"); }

// Each note of the collection has one "method".
std::size_t PostCount(const std::string& posts) {
  std::size_t count = 0;
  for (std::size_t at = posts.find("\"method\""); at != std::string::npos; at = posts.find("\"method\"", at + 1)) ++count;
  return count;
}

std::size_t PendingReports(const Folders& folders) {
  std::size_t count = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folders.DataFolder() / "dump", error))
    count += entry.path().extension() == ".crash" ? 1 : 0;
  return count;
}

TEST_F(ProgramTest, AfterASegmentationFaultTheNextStartPostsTheReportOnceItsMainWindowShows) {
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  fs::create_directories(folders.DataFolder());
  std::ofstream(folders.DataFolder() / "service.ini")
      << "[service]\nlog_server=" << LocalHttpServer::Get().HttpUrl("/collect/program-crash")
      << "\ncrash_report_enabled=1\n";
  folders.WriteSettings(kCloseLeaves);

  const pid_t crashing = StartTracked(folders);
  ASSERT_GT(crashing, 0);
  ASSERT_NE(WaitForWindow(kTitle, kClass, kStartTimeoutMs), nullptr);
  ASSERT_EQ(kill(crashing, SIGSEGV), 0);
  int status = 0;
  ASSERT_EQ(waitpid(crashing, &status, 0), crashing);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  ASSERT_EQ(PendingReports(folders), 1u);
  EXPECT_EQ(PostCount(CrashPosts()), 0u);

  const pid_t next = StartTracked(folders);
  ASSERT_GT(next, 0);
  bool windowSeen = false;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (PostCount(CrashPosts()) == 0) {
    windowSeen = windowSeen || FindWindowW(kClass, kTitle) != nullptr;
    ASSERT_LT(std::chrono::steady_clock::now(), limit) << "no report arrived";
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(windowSeen || FindWindowW(kClass, kTitle) != nullptr);
  EXPECT_TRUE(windowSeen) << "the report went out before the main window showed";
  const std::string posts = CrashPosts();
  ASSERT_EQ(PostCount(posts), 1u);
  EXPECT_NE(posts.find("\"path\": \"/collect/program-crash/DoLoadLog.php\""), std::string::npos) << posts;
  EXPECT_NE(posts.find("\"exception\": \"crash-"), std::string::npos) << posts;
  EXPECT_NE(posts.find("ExceptionCode:0x0000000b,"), std::string::npos) << posts;

  // The server's answer shows in a box and the program runs on under it.
  HWND reply = nullptr;
  const auto boxLimit = std::chrono::steady_clock::now() + 30s;
  while (!(reply = FindWindowW(nullptr, L"提示")) && std::chrono::steady_clock::now() < boxLimit)
    std::this_thread::sleep_for(20ms);
  EXPECT_NE(reply, nullptr);
  EXPECT_EQ(waitpid(next, &status, WNOHANG), 0) << "the program ended";
  EXPECT_NE(FindWindowW(kClass, kTitle), nullptr);
}


// A report the catcher would have written, up to its memory map.
constexpr char kReportHeader[] =
    "signal 11\ncode 1\naddress 0x10\nip 0x400123\nsp 0x7ffc0000\nthread 42\nframes 2\n0x400123\n0x400456\nmaps\n";
constexpr char kProgramMapping[] = "00400000-00500000 r-xp 00001000 fe:00 1 /opt/velmaris/velmaris\n";

// The system box with the server's answer, once it shows.
HWND ReplyBox() {
  HWND box = nullptr;
  Eventually([&] { return (box = FindWindowW(nullptr, L"提示")) != nullptr && IsWindowVisible(box); }, std::chrono::seconds(60));
  return box;
}

// Answers the reply box with Return, as a person who read it does, once the box holds the
// keyboard (it may come up before the main window took it, and lose it then).
void AnswerReplyBox(XTestInput& input, HWND box) {
  for (int attempt = 0; attempt < 5 && IsWindowVisible(box); ++attempt) {
    SetForegroundWindow(box);
    input.Key(XK_Return);
    Eventually([&] { return !IsWindowVisible(box); }, std::chrono::seconds(2));
  }
  EXPECT_FALSE(IsWindowVisible(box)) << "the box stayed";
}

struct DamagedReport {
  const char* what;
  std::string text;
  std::uintmax_t size;  // grown to this with zero bytes; 0: as it is
  bool posted;          // a report with a damaged line; else set aside unsent
};

void PrintTo(const DamagedReport& report, std::ostream* out) { *out << report.what; }

std::vector<DamagedReport> DamagedReports() {
  const std::string header = kReportHeader;
  return {
      {"bad_start", header + "zz001000-7f002000 r-xp 00000000 fe:00 2 /usr/lib/libc.so.6\n" + kProgramMapping, 0, true},
      {"empty_start", header + "-7f001000 r-xp 00000000 fe:00 2 /usr/lib/libc.so.6\n" + kProgramMapping, 0, true},
      {"long_offset", header + "7f000000-7f001000 r-xp 99999999999999999999 fe:00 2 /usr/lib/libc.so.6\n" + kProgramMapping,
       0, true},
      {"cut_header", "signal 11\ncode 1\nadd", 0, false},
      {"oversized", header + kProgramMapping, 200ull << 20, false},
  };
}

// One report apiece: each case starts the program three times, and all of them in one test ran
// past its time limit on a busy two-core machine.
class DamagedReportTest : public ProgramTest, public ::testing::WithParamInterface<DamagedReport> {};

TEST_P(DamagedReportTest, IsHandledOnceAndTheProgramStartsThreeTimesCleanly) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  const DamagedReport& c = GetParam();
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const fs::path dump = folders.DataFolder() / "dump";
  fs::create_directories(dump);
  const std::string collection = std::string("damaged-") + c.what;
  std::ofstream(folders.DataFolder() / "service.ini")
      << "[service]\nlog_server=" << LocalHttpServer::Get().HttpUrl("/collect/" + collection)
      << "\ncrash_report_enabled=1\n";
  folders.WriteSettings(kCloseLeaves);
  const fs::path report = dump / "crash-000000000001-1.crash";
  std::ofstream(report, std::ios::binary) << c.text;
  if (c.size) fs::resize_file(report, c.size);

  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    const pid_t pid = StartTracked(folders);
    ASSERT_GT(pid, 0);
    ASSERT_NE(WaitForWindow(kTitle, kClass, kStartTimeoutMs), nullptr);
    // The first start takes the report: the server's answer shows, then it is marked handled.
    if (start == 1) {
      if (c.posted) {
        const HWND box = ReplyBox();
        ASSERT_NE(box, nullptr);
        AnswerReplyBox(input, box);
      }
      EXPECT_TRUE(Eventually([&] { return fs::exists(report.string() + ".sent"); }, std::chrono::seconds(60)));
    }
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(Ended(pid), 0);
  }
  const std::string posts = LocalHttpServer::Get().Collected(collection);
  ASSERT_EQ(PostCount(posts), c.posted ? 1u : 0u) << posts;
  if (c.posted) {
    // The lines it could read still name the program's frames.
    EXPECT_NE(posts.find("velmaris+0x1123\\nvelmaris+0x1456"), std::string::npos) << posts;
  }
  EXPECT_FALSE(fs::exists(report));
  EXPECT_EQ(PendingReports(folders), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedReportTest, ::testing::ValuesIn(DamagedReports()),
                         [](const ::testing::TestParamInfo<DamagedReport>& info) { return std::string(info.param.what); });

// The colour the box draws its links in: the palette's link colour.
constexpr unsigned long kLinkColour = 0x0000FF;

// The lines of the box that show a link, top to bottom, each as a point of the link's colour in
// its middle row.
std::vector<POINT> LinkLines(const RECT& box) {
  const std::vector<unsigned long> pixels = ScreenArea(box);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  std::vector<POINT> lines;
  std::vector<POINT> rows;  // of the line being read: a point of the colour in each
  auto endLine = [&] {
    if (!rows.empty()) lines.push_back(rows[rows.size() / 2]);
    rows.clear();
  };
  for (int y = 0, gap = 0; y < height; ++y) {
    int x = 0;
    while (x < width && pixels[static_cast<std::size_t>(y) * width + x] != kLinkColour) ++x;
    if (x == width) {
      // Glyphs of one line are a few rows apart at most (an underline under a descender's gap).
      if (++gap > 3) endLine();
      continue;
    }
    gap = 0;
    rows.push_back(POINT{box.left + x, box.top + y});
  }
  endLine();
  return lines;
}

TEST_F(ProgramTest, TheReplyBoxHandsOnlyWebLinksToTheOpener) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  const std::string folder = LocalHttpServer::Get().NewFolder();
  std::ofstream(folder + "/DoLoadLog.php")
      << "<html><body><p><a href='file:///etc/passwd'>passwords</a></p><p><a href='javascript:alert(1)'>script</a></p>"
         "<p><a href='https://help.example/crash'>help</a></p></body></html>";
  const std::string page = LocalHttpServer::Get().PageUrl(folder + "/DoLoadLog.php");

  Folders folders(scratch_ / "home", scratch_ / "runtime");
  RecordingOpener opener(scratch_);
  folders.environment.push_back(opener.PathVariable());
  fs::create_directories(folders.DataFolder() / "dump");
  std::ofstream(folders.DataFolder() / "service.ini")
      << "[service]\nlog_server=" << page.substr(0, page.size() - std::string("/DoLoadLog.php").size())
      << "\ncrash_report_enabled=1\n";
  folders.WriteSettings(kCloseLeaves);
  std::ofstream(folders.DataFolder() / "dump" / "crash-000000000001-1.crash") << kReportHeader << kProgramMapping;
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  const HWND box = ReplyBox();
  ASSERT_NE(box, nullptr);
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(box, &rect));

  // A person clicks every link the box shows: the web page is the only one.
  std::vector<POINT> lines;
  ASSERT_TRUE(Eventually([&] { return !(lines = LinkLines(rect)).empty(); })) << "the box shows no link";
  EXPECT_EQ(lines.size(), 1u);
  for (const POINT& at : lines) input.Click(at.x, at.y);
  const std::vector<std::string> web = {"https://help.example/crash"};
  EXPECT_TRUE(Eventually([&] { return !opener.Opened().empty(); })) << "the web link reached nobody";
  AnswerReplyBox(input, box);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
  EXPECT_EQ(opener.Opened(), web);
}

}  // namespace
