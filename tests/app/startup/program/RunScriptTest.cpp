// scripts/run without a display: it starts a private X server, sound server and window manager of
// its own, runs the program there, writes a screenshot of that desktop once the main window is
// drawn, and on Ctrl+C ends the program cleanly and then everything it started.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"

namespace {

using namespace program_test;

constexpr auto kScriptStartTimeout = std::chrono::seconds(180);
constexpr auto kLeaveTimeout = std::chrono::seconds(60);
// The private X server's two 1920x1080 monitors side by side.
constexpr int kDesktopWidth = 3840, kDesktopHeight = 1080;
// Fewer start-blue pixels than the start button holds would be a window not yet drawn.
constexpr int kStartButtonPixels = 2000;

// The processes whose parent is `parent`, by id, with their command names.
std::map<pid_t, std::string> ChildrenOf(pid_t parent) {
  std::map<pid_t, std::string> children;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = ReadAll(entry.path() / "stat");
    // "pid (comm) state ppid ...": the command name may hold spaces and brackets.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) != 2 || ppid != parent) continue;
    const auto open = stat.find('(');
    children[std::stoi(name)] = stat.substr(open + 1, close - open - 1);
  }
  return children;
}

// Running, not merely a zombie nobody has waited for yet.
bool Running(pid_t pid) {
  const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
  const auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

int StartBluePixels(const QImage& image) {
  int blue = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] & 0xFFFFFF) == kStartBlue) ++blue;
  }
  return blue;
}

class RunScriptTest : public ProgramTest {
 protected:
  // The script in a process group of its own, as a shell starts a command in a terminal, with
  // the signals a terminal's Ctrl+C sends at their default action whatever this process set.
  pid_t StartScript(const Folders& f, const fs::path& log) {
    std::vector<std::string> env = {"HOME=" + f.root.string(), "XDG_CONFIG_HOME=" + (f.root / ".config").string(),
                                    "XDG_DATA_HOME=" + (f.root / ".local/share").string(), "LANG=C.UTF-8",
                                    "VELMARIS_RUN_BUILT=" BUILD_DIR};
    if (const char* path = getenv("PATH")) env.push_back(std::string("PATH=") + path);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int signo : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, signo);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);

    const std::string script = SOURCE_DIR "/scripts/run";
    char* argv[] = {const_cast<char*>(script.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, script.c_str(), &files, &attributes, argv, envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (pid > 0) script_ = pid;
    return pid;
  }

  // Whatever the script still runs is ended before the script itself, which the fixture ends.
  void TearDown() override {
    if (script_ > 0)
      for (const auto& [pid, name] : ChildrenOf(script_)) kill(pid, SIGKILL);
    ProgramTest::TearDown();
  }

  pid_t script_ = -1;
};

TEST_F(RunScriptTest, WithoutADisplayItWritesTheScreenshotAndCtrlCEndsTheProgramAndWhatItStarted) {
  const fs::path screenshot = fs::path(BUILD_DIR) / "run" / "desktop.png";
  std::error_code error;
  fs::remove(screenshot, error);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const fs::path log = scratch_ / "run.log";
  const pid_t script = StartScript(folders, log);
  ASSERT_GT(script, 0);
  started_.push_back(script);

  // The line comes once the screenshot is written whole.
  ASSERT_TRUE(Eventually([&] { return ReadAll(log).find("screenshot: ") != std::string::npos; },
                         kScriptStartTimeout))
      << ReadAll(log);
  const QImage image(QString::fromStdString(screenshot.string()));
  ASSERT_FALSE(image.isNull()) << "not a PNG";
  EXPECT_EQ(image.width(), kDesktopWidth);
  EXPECT_EQ(image.height(), kDesktopHeight);
  EXPECT_GE(StartBluePixels(image.convertToFormat(QImage::Format_RGB32)), kStartButtonPixels)
      << "no drawn main window in the screenshot";

  std::map<pid_t, std::string> children = ChildrenOf(script);
  std::map<std::string, int> started;
  for (const auto& [pid, name] : children) ++started[name];
  for (const char* name : {"Xorg", "pulseaudio", "openbox", "velmaris"}) EXPECT_EQ(started[name], 1) << name;

  // The program writes its settings again as it leaves the way closing it does.
  const fs::path settings = folders.DataFolder() / "setting.ini";
  ASSERT_TRUE(fs::remove(settings));
  // A terminal's Ctrl+C: the signal goes to the whole foreground process group.
  ASSERT_EQ(kill(-script, SIGINT), 0);
  int status = 0;
  ASSERT_TRUE(Eventually([&] { return waitpid(script, &status, WNOHANG) == script; }, kLeaveTimeout))
      << ReadAll(log);
  std::erase(started_, script);
  script_ = -1;
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadAll(log);
  EXPECT_TRUE(fs::exists(settings)) << "the program did not leave cleanly";
  for (const auto& [pid, name] : children) EXPECT_FALSE(Running(pid)) << name << " " << pid << " still runs";
}

}  // namespace
