// While the display's loss is watched, a write whose reader went (the loading splash, ended with
// the X server; a connection to a server gone) fails instead of ending the program by SIGPIPE.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/signals/display_loss.h"

namespace {

bool WriteToAPipeWithoutReader(int* error) {
  int ends[2];
  if (::pipe(ends) != 0) return false;
  ::close(ends[0]);
  const bool written = ::write(ends[1], "x", 1) == 1;
  *error = errno;
  ::close(ends[1]);
  return written;
}

TEST(DisplayLossPipe, AWriteWithoutReaderFailsWhileWatched) {
  {
    DisplayLossWatcher watcher([] { return 0; }, std::chrono::seconds(1));
    int error = 0;
    EXPECT_FALSE(WriteToAPipeWithoutReader(&error));
    EXPECT_EQ(error, EPIPE);
  }
  struct sigaction after {};
  ::sigaction(SIGPIPE, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_DFL) << "the disposition the watcher found is given back";
}

}  // namespace
