#include "tests/app/startup/program/managed_program_fixture.h"

namespace program_test {

void ManagedProgramTest::SetUp() {
  ProgramTest::SetUp();
  if (IsSkipped()) return;
  manager_.emplace();
  ASSERT_TRUE(manager_->running());
  ASSERT_TRUE(input_.IsReady());
  input_.MovePointer(3800, 1000);
}

void ManagedProgramTest::TearDown() {
  ProgramTest::TearDown();
  manager_.reset();
}

}  // namespace program_test
