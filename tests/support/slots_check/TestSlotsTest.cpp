// The test servers ctest hands out under scripts/test: every test that paints or plays sound gets
// an X server and a sound server of its own, and a test that asked for none sees none. Checked
// through the launcher ctest starts every test with, given what ctest gives it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

namespace {

using Environment = std::map<std::string, std::string>;

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// What a program started by the launcher sees, given ctest's resource variables.
Environment SeenThroughLauncher(const std::vector<std::string>& resourceVariables) {
  std::string command = "env -u CTEST_RESOURCE_GROUP_COUNT -u CTEST_RESOURCE_GROUP_0 "
                        "-u CTEST_RESOURCE_GROUP_0_SCREEN -u CTEST_RESOURCE_GROUP_0_DISPLAY";
  for (const std::string& variable : resourceVariables) command += " " + Quoted(variable);
  command += " " + Quoted(TEST_SLOT_LAUNCHER) + " env";
  Environment seen;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return seen;
  char line[4096];
  while (fgets(line, sizeof line, pipe)) {
    std::string entry(line);
    if (!entry.empty() && entry.back() == '\n') entry.pop_back();
    const auto equals = entry.find('=');
    if (equals != std::string::npos) seen[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  pclose(pipe);
  return seen;
}

Environment SeenWithResource(const std::string& type, const std::string& id) {
  std::string upper;
  for (char c : type) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return SeenThroughLauncher({"CTEST_RESOURCE_GROUP_COUNT=1", "CTEST_RESOURCE_GROUP_0=" + type,
                              "CTEST_RESOURCE_GROUP_0_" + upper + "=id:" + id + ",slots:1"});
}

// The ids of one resource type in ctest's resource spec.
std::vector<std::string> ResourceIds(const std::string& type) {
  std::ifstream in(std::getenv("VELMARIS_TEST_RESOURCES"));
  std::stringstream text;
  text << in.rdbuf();
  const std::string spec = text.str();
  const auto start = spec.find("\"" + type + "\":[");
  if (start == std::string::npos) return {};
  const std::string list = spec.substr(start, spec.find(']', start) - start);
  std::vector<std::string> ids;
  const std::regex id("\"id\":\"([a-z0-9_]+)\"");
  for (std::sregex_iterator it(list.begin(), list.end(), id), end; it != end; ++it) ids.push_back((*it)[1]);
  return ids;
}

// Width and height of the X server's root window, or 0x0 when it does not answer.
std::pair<int, int> RootSize(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return {0, 0};
  const std::pair<int, int> size{DisplayWidth(connection, DefaultScreen(connection)),
                                 DisplayHeight(connection, DefaultScreen(connection))};
  XCloseDisplay(connection);
  return size;
}

bool SoundServerAnswers(const std::string& server) {
  const std::string command = "PULSE_SERVER=" + Quoted(server) + " pactl info >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

class TestSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("VELMARIS_TEST_SLOTS") || !std::getenv("VELMARIS_TEST_RESOURCES"))
      GTEST_SKIP() << "runs under scripts/test, which hands out the test servers";
  }
};

TEST_F(TestSlots, EveryScreenSlotIsAPairOfItsOwnThatAnswers) {
  const std::vector<std::string> slots = ResourceIds("screen");
  ASSERT_GE(slots.size(), 2u);
  std::set<std::string> displays, soundServers, runtimeFolders;
  for (const std::string& slot : slots) {
    SCOPED_TRACE(slot);
    Environment seen = SeenWithResource("screen", slot);
    ASSERT_TRUE(seen.count("DISPLAY") && seen.count("PULSE_SERVER") && seen.count("VELMARIS_TEST_SINK"));
    EXPECT_EQ(RootSize(seen["DISPLAY"]), std::make_pair(3840, 1080));
    EXPECT_TRUE(SoundServerAnswers(seen["PULSE_SERVER"]));
    displays.insert(seen["DISPLAY"]);
    soundServers.insert(seen["PULSE_SERVER"]);
    runtimeFolders.insert(seen["XDG_RUNTIME_DIR"]);
  }
  EXPECT_EQ(displays.size(), slots.size());
  EXPECT_EQ(soundServers.size(), slots.size());
  EXPECT_EQ(runtimeFolders.size(), slots.size());

  // The shared pair, for tests that only read, is none of them.
  Environment shared = SeenWithResource("display", "shared");
  ASSERT_TRUE(shared.count("DISPLAY") && shared.count("PULSE_SERVER"));
  EXPECT_EQ(displays.count(shared["DISPLAY"]), 0u);
  EXPECT_EQ(soundServers.count(shared["PULSE_SERVER"]), 0u);
  EXPECT_EQ(RootSize(shared["DISPLAY"]), std::make_pair(3840, 1080));
}

TEST_F(TestSlots, ATestGivenNoSlotSeesNoServer) {
  Environment seen = SeenThroughLauncher({});
  EXPECT_EQ(seen.count("DISPLAY"), 0u);
  EXPECT_EQ(seen.count("PULSE_SERVER"), 0u);
  EXPECT_EQ(seen.count("VELMARIS_TEST_SINK"), 0u);
  EXPECT_EQ(seen.count("VELMARIS_TEST_SLOTS"), 1u);
}

// This very test was started by ctest through the launcher with a slot of its own.
TEST_F(TestSlots, ThisTestSeesTheSlotCtestGaveIt) {
  const char* given = std::getenv("CTEST_RESOURCE_GROUP_0_SCREEN");
  ASSERT_NE(given, nullptr) << "ctest gave this screen test no slot";
  std::smatch id;
  const std::string text(given);
  ASSERT_TRUE(std::regex_search(text, id, std::regex("^id:([a-z0-9_]+),")));
  Environment slot = SeenWithResource("screen", id[1]);
  EXPECT_EQ(slot["DISPLAY"], std::getenv("DISPLAY"));
  EXPECT_EQ(slot["PULSE_SERVER"], std::getenv("PULSE_SERVER"));
}

}  // namespace
