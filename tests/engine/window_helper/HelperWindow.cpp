#include "tests/engine/window_helper/HelperWindow.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "tests/support/bound_child.h"

extern char** environ;

namespace {
constexpr int kReplyTimeoutMs = 30000;
}

std::string HelperWindow::ProgramPath() { return VELMARIS_TEST_WINDOW_PROGRAM; }

HelperWindow::HelperWindow(const Options& o) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return;
  char color[16];
  std::snprintf(color, sizeof(color), "%06x", o.rgb);
  std::vector<std::string> args = {ProgramPath(),         o.className,           o.title,
                                   color,                 std::to_string(o.x),   std::to_string(o.y),
                                   std::to_string(o.width), std::to_string(o.height)};
  if (o.toolWindow) args.push_back("tool");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_ = SpawnBoundChild(argv.data(), environ, {in[0], out[1], -1});
  close(in[0]);
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
  const std::string ready = ReadLine();
  if (ready.rfind("ready ", 0) == 0) window_ = static_cast<std::uint32_t>(std::stoul(ready.substr(6)));
}

HelperWindow::~HelperWindow() {
  if (toChild_ >= 0) close(toChild_);
  if (fromChild_ >= 0) close(fromChild_);
  EndBoundChild(pid_);
}

std::string HelperWindow::ReadLine() {
  std::string line;
  char c = 0;
  pollfd p{fromChild_, POLLIN, 0};
  while (poll(&p, 1, kReplyTimeoutMs) > 0 && read(fromChild_, &c, 1) == 1) {
    if (c == '\n') return line;
    line += c;
  }
  return line;
}

bool HelperWindow::Command(const std::string& line) {
  const std::string text = line + "\n";
  if (write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return false;
  return ReadLine() == "done";
}
