// The stand-in updater as the program starts it: from a program folder, with its five arguments,
// the desktop's opener a script early in PATH that notes what it was asked to open.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class UpdaterProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmaris-updater-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "program");
    fs::create_directories(root_ / "bin");
    fs::copy_file(RIDU_PROGRAM, Updater());
    const fs::path opener = root_ / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << Opened().string() << ".part' && mv '"
                          << Opened().string() << ".part' '" << Opened().string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    parent_ = Spawn({"/bin/sleep", "300"});
  }
  void TearDown() override {
    for (pid_t pid : {parent_, updater_})
      if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    fs::remove_all(root_);
  }

  fs::path Updater() const { return root_ / "program" / "RiDu"; }
  fs::path Opened() const { return root_ / "opened"; }

  pid_t Spawn(std::vector<std::string> argv) {
    const std::string path = "PATH=" + (root_ / "bin").string() + ":" + getenv("PATH");
    std::vector<char*> env = {const_cast<char*>(path.c_str())};
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("PATH=", 0) != 0) env.push_back(*e);
    env.push_back(nullptr);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), env.data()), 0);
    return pid;
  }
  pid_t StartUpdater(const std::string& base, bool withVersion = true) {
    std::vector<std::string> argv = {Updater().string(), "/appfile=/usr/lib/velmaris/velmaris", "/oversea=0",
                                     "/ppid=" + std::to_string(parent_), "/urlbasemain=" + base};
    if (withVersion) argv.push_back("/verinfo=Velmaris \"预览\" 4.0.4");
    return updater_ = Spawn(argv);
  }
  // The exit code once it ended; -1 when it still runs after the limit.
  int ExitCode(pid_t pid, std::chrono::seconds limit = 30s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return -1;
      std::this_thread::sleep_for(20ms);
    }
    if (pid == updater_) updater_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string OpenedText() const {
    std::ifstream in(Opened());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root_;
  pid_t parent_ = 0;
  pid_t updater_ = 0;
};

TEST_F(UpdaterProgram, OpensTheBaseOnlyOnceTheProgramHasEnded) {
  const pid_t updater = StartUpdater("https://app.example/download?from=update");
  // While the program runs, the updater only waits.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(waitpid(updater, nullptr, WNOHANG), 0) << "ended before the program did";
  EXPECT_FALSE(fs::exists(Opened()));
  kill(parent_, SIGTERM);
  waitpid(parent_, nullptr, 0);
  parent_ = 0;
  EXPECT_EQ(ExitCode(updater), 0);
  EXPECT_EQ(OpenedText(), "https://app.example/download?from=update");
}

TEST_F(UpdaterProgram, RefusesWhatIsNotAWebAddressOrAnIncompleteRequestWithoutWaiting) {
  const struct {
    const char* base;
    bool withVersion;
  } cases[] = {{"file:///etc/passwd", true}, {"/usr/bin/xterm", true}, {"https://app.example/", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    EXPECT_EQ(ExitCode(StartUpdater(c.base, c.withVersion)), 2);
    EXPECT_FALSE(fs::exists(Opened()));
  }
}

}  // namespace
