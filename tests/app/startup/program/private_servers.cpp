#include "tests/app/startup/program/private_servers.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/window_helper/eventually.h"
#include "tests/support/bound_child.h"

namespace program_test {

namespace fs = std::filesystem;

namespace {

// Above the numbers the test scripts take, counting up from 90.
constexpr int kFirstDisplay = 190;
constexpr int kLastDisplay = 290;
constexpr char kSinkName[] = "velmaris_test_sink";
constexpr auto kServerStart = std::chrono::seconds(20);

std::optional<std::string> Variable(const char* name) {
  const char* value = getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) setenv(name, value->c_str(), 1);
  else unsetenv(name);
}

// `command` through the shell with this process's environment; whether it succeeded.
bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

pid_t Spawn(std::vector<std::string> args, std::vector<std::string> env, const fs::path& log) {
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const pid_t pid = SpawnBoundChild(argv.data(), envp.data(), {-1, out, out});
  if (out >= 0) close(out);
  return pid;
}

std::vector<std::string> BaseEnvironment() {
  std::vector<std::string> env;
  for (const char* name : {"PATH", "HOME"})
    if (const char* value = getenv(name)) env.push_back(std::string(name) + "=" + value);
  return env;
}

bool Running(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

// Whether display `n` is another server's: the one its lock file names still runs. A server that
// was killed leaves its lock file and socket behind, and Xorg takes both over; runs that kill
// theirs had left every number of the range taken.
bool DisplayTaken(int n) {
  const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
  if (!fs::exists(lock)) return fs::exists("/tmp/.X11-unix/X" + std::to_string(n));
  std::ifstream in(lock);
  pid_t holder = 0;
  return !(in >> holder) || kill(holder, 0) == 0 || errno == EPERM;
}

}  // namespace

PrivateServers::PrivateServers(const fs::path& folder)
    : folder_(folder), oldDisplay_(Variable("DISPLAY")), oldPulseServer_(Variable("PULSE_SERVER")) {
  fs::create_directories(folder);
  ready_ = StartXServer(folder) && StartSound(folder);
}

PrivateServers::~PrivateServers() {
  // A frozen server would hold a polite end until it is thawed: both are killed.
  for (pid_t pid : {sound_, xserver_}) {
    if (pid <= 0) continue;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  Restore("DISPLAY", oldDisplay_);
  Restore("PULSE_SERVER", oldPulseServer_);
}

bool PrivateServers::StartXServer(const fs::path& folder) {
  for (int n = kFirstDisplay; n <= kLastDisplay; ++n) {
    if (DisplayTaken(n)) continue;
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    const std::string display = ":" + std::to_string(n);
    xserver_ = Spawn({"Xorg", display, "-noreset", "-nolisten", "tcp", "-config", SOURCE_DIR "/scripts/xorg-dummy.conf",
                      "-logfile", (folder / "xorg.log").string()},
                     BaseEnvironment(), folder / "xorg.out");
    if (xserver_ <= 0) return false;
    setenv("DISPLAY", display.c_str(), 1);
    // Another run may have locked the number first: ours then ends, and the next one is tried.
    const bool holds = Eventually(
        [&] {
          if (!Running(xserver_)) return true;
          std::ifstream in(lock);
          pid_t holder = 0;
          return in >> holder && holder == xserver_ && Shell("xrandr -q");
        },
        kServerStart);
    if (holds && Running(xserver_)) {
      return Shell("xrandr --newmode 1920x1080_60 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync") &&
             Shell("xrandr --addmode DUMMY0 1920x1080_60") && Shell("xrandr --addmode DUMMY1 1920x1080_60") &&
             Shell("xrandr --output DUMMY0 --mode 1920x1080_60 --pos 0x0 --primary --output DUMMY1 --mode "
                   "1920x1080_60 --pos 1920x0");
    }
    kill(xserver_, SIGKILL);
    waitpid(xserver_, nullptr, 0);
    xserver_ = -1;
  }
  return false;
}

bool PrivateServers::StartSound(const fs::path& folder) {
  const fs::path runtime = folder / "runtime";
  fs::create_directories(runtime / "pulse");
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  const fs::path socket = runtime / "pulse" / "native";
  std::vector<std::string> env = BaseEnvironment();
  env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
  sound_ = Spawn({"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
                  "--load=module-native-protocol-unix socket=" + socket.string() + " auth-anonymous=1",
                  std::string("--load=module-null-sink sink_name=") + kSinkName},
                 env, folder / "pulse.log");
  if (sound_ <= 0) return false;
  const std::string server = "unix:" + socket.string();
  setenv("PULSE_SERVER", server.c_str(), 1);
  if (!Eventually([&] { return !Running(sound_) || Shell("pactl info"); }, kServerStart) || !Running(sound_))
    return false;
  return Shell(std::string("pactl set-default-sink ") + kSinkName);
}

void PrivateServers::EndXServer() {
  if (xserver_ <= 0) return;
  EndBoundChild(xserver_);
  xserver_ = -1;
}

void PrivateServers::FreezeSound() { kill(sound_, SIGSTOP); }
void PrivateServers::ThawSound() { kill(sound_, SIGCONT); }

void PrivateServers::KillSound() {
  if (sound_ <= 0) return;
  kill(sound_, SIGKILL);
  waitpid(sound_, nullptr, 0);
  sound_ = -1;
}

bool PrivateServers::RestartSound() {
  KillSound();
  return StartSound(folder_);
}

}  // namespace program_test
