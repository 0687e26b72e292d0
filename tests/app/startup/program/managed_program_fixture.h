#pragma once
// The real program's tests under a window manager (openbox) that lives as long as the test, with
// an input driver and the pointer out of the way; the test starts the program.
#include <optional>

#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/support/XTestInput.h"

namespace program_test {

class ManagedProgramTest : public ProgramTest {
 protected:
  void SetUp() override;
  // Ends the program before its window manager.
  void TearDown() override;

  std::optional<WindowManagerRun> manager_;
  XTestInput input_;
};

}  // namespace program_test
