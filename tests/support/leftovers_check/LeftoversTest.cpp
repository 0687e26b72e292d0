// What a test leaves behind when it ends early: the programs it started die with it and hold none
// of its descriptors, and an X error does not end it before its teardown.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/window_helper/eventually.h"
#include "tests/support/bound_child.h"
#include "tests/support/x_errors.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace {

bool Alive(pid_t pid) { return kill(pid, 0) == 0; }

std::string Command(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::stringstream text;
  text << comm.rdbuf();
  return text.str();
}

TEST(BoundChild, DiesWithTheProcessThatStartedIt) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  // A stand-in for a test process that ends without its teardown.
  const pid_t test = fork();
  ASSERT_GE(test, 0);
  if (test == 0) {
    char* argv[] = {const_cast<char*>("sleep"), const_cast<char*>("60"), nullptr};
    const pid_t child = SpawnBoundChild(argv, environ);
    // Once the child runs its program, so that only the binding can end it.
    Eventually([&] { return Command(child) == "sleep\n"; }, std::chrono::seconds(10));
    (void)!write(report[1], &child, sizeof(child));
    _exit(1);
  }
  close(report[1]);
  pid_t child = -1;
  ASSERT_EQ(read(report[0], &child, sizeof(child)), static_cast<ssize_t>(sizeof(child)));
  close(report[0]);
  ASSERT_GT(child, 0);
  waitpid(test, nullptr, 0);
  EXPECT_TRUE(Eventually([&] { return !Alive(child); }, std::chrono::seconds(10)));
}

TEST(BoundChild, HoldsNoneOfTheTestsOtherDescriptors) {
  // As ctest's output pipe: once this process closes its end, nobody else may keep it open.
  int held[2];
  ASSERT_EQ(pipe(held), 0);
  char* argv[] = {const_cast<char*>("sleep"), const_cast<char*>("60"), nullptr};
  const pid_t child = SpawnBoundChild(argv, environ);
  ASSERT_GT(child, 0);
  close(held[1]);
  pollfd ended{held[0], POLLIN, 0};
  EXPECT_EQ(poll(&ended, 1, 5000), 1);
  EXPECT_TRUE(ended.revents & POLLHUP);
  close(held[0]);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

TEST(BoundChild, GetsTheStandardDescriptorsItIsGiven) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>("echo started"), nullptr};
  const pid_t child = SpawnBoundChild(argv, environ, {-1, out[1], -1});
  close(out[1]);
  ASSERT_GT(child, 0);
  std::string text;
  char c = 0;
  while (read(out[0], &c, 1) == 1) text += c;
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(text, "started\n");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(XErrors, AFailedRequestIsNoReasonToEndTheTest) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "needs the test X server";
  KeepXErrorsFromEndingTheProcess();
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  // Outside the screen: the server answers BadMatch.
  XImage* image = XGetImage(d, DefaultRootWindow(d), -10, -10, 1, 1, AllPlanes, ZPixmap);
  EXPECT_EQ(image, nullptr);
  XCloseDisplay(d);
}

}  // namespace
