// The program readies the web engine and stops it on leaving, leaving no engine process behind;
// where the engine cannot run, the program runs on without pages.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/startup/program/program_fixture.h"

namespace {

using namespace program_test;

// Processes whose environment has this HOME: the program's children keep it.
int ProcessesWithHome(const fs::path& home) {
  const std::string wanted = "HOME=" + home.string();
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream environ(entry.path() / "environ", std::ios::binary);
    std::string variable;
    while (std::getline(environ, variable, '\0')) {
      if (variable == wanted) {
        ++count;
        break;
      }
    }
  }
  return count;
}

TEST_F(ProgramTest, TheEngineIsStoppedOnLeavingAndLeavesNothingRunning) {
  StartDrawn();
  EndTheRun();
  EXPECT_EQ(ProcessesWithHome(run_.folders->root), 0);
}

TEST_F(ProgramTest, WithoutTheEnginesProgramItRunsOnWithoutPages) {
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  folders.environment.push_back("QTWEBENGINE_PROCESS_PATH=" + (scratch_ / "no-such-program").string());
  run_.folders.emplace(folders);
  run_.pid = StartTracked(folders);
  ASSERT_GT(run_.pid, 0);
  run_.main = WaitForDrawnMainWindow(run_.rc);
  ASSERT_NE(run_.main, nullptr);
  EndTheRun();
}

}  // namespace
