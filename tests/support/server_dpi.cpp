#include "tests/support/server_dpi.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/bound_child.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

ServerDpi::ServerDpi(int dpi) : display_(XOpenDisplay(nullptr)) {
  if (!display_) return;
  if (char* former = XResourceManagerString(display_)) former_ = former;
  Set(former_ + "Xft.dpi:\t" + std::to_string(dpi) + "\n");
}

ServerDpi::~ServerDpi() {
  if (!display_) return;
  Set(former_);
  XCloseDisplay(display_);
}

void ServerDpi::Set(const std::string& text) {
  XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  XSync(display_, False);
}

int RunTestInChild(const std::string& test, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  env.push_back(std::string(kScaledRun) + "=1");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=" + test;
  char* argv[] = {self.data(), filter.data(), nullptr};
  const pid_t pid = SpawnBoundChild(argv, envp.data());
  int status = -1;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ExpectPassesAtEachDpi(const std::string& test, const std::vector<int>& dpis) {
  for (const int dpi : dpis) {
    SCOPED_TRACE(dpi);
    ServerDpi scaled(dpi);
    EXPECT_EQ(RunTestInChild(test, {}), 0);
  }
}

int RunThisTestAgain(const std::vector<std::string>& extraEnv) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return RunTestInChild(std::string(test->test_suite_name()) + "." + test->name(), extraEnv);
}

void RunThisTestAgainAtEachScale() {
  for (const int dpi : {144, 192}) {
    SCOPED_TRACE(dpi);
    ServerDpi scaled(dpi);
    EXPECT_EQ(RunThisTestAgain({}), 0);
  }
}
