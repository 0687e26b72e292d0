// The desktop entry is valid for the desktop's menus and ties the running windows to it: a
// launcher groups the program's windows under the entry by their window class.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace {

std::map<std::string, std::string> ReadEntry(const char* path) {
  std::map<std::string, std::string> keys;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

TEST(DesktopEntry, ValidatesAndStartsTheProgramUnderItsWindowClass) {
  const int status = std::system("desktop-file-validate " DESKTOP_ENTRY_PATH);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  auto keys = ReadEntry(DESKTOP_ENTRY_PATH);
  EXPECT_EQ(keys["Exec"], "velmaris");
  EXPECT_EQ(keys["Icon"], "velmaris");
  EXPECT_EQ(keys["Categories"], "AudioVideo;Video;Recorder;");
  EXPECT_EQ(keys["StartupWMClass"], "ClsVelmarisKorbLy");
}

}  // namespace
