// The test services of two runs started at the same moment (two CI runs on one machine): both may
// find the same display number free, and the one whose server comes second must not go on on the
// other's, which vanishes under its tests when that run ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

// A first run holds a display; a second run then finds that very number free, as it would have a
// moment before the first server locked it. Prints the display each run has, the process holding
// the second one and, between commas, the servers the second run started.
constexpr char kRaceScript[] = R"script(
source "$1"
trap stop_test_services EXIT
marker=$(mktemp -u)
start_test_services >/dev/null 2>&1
held=${DISPLAY#:}
first=${#test_services_pids[@]}
eval "$(declare -f free_test_display | sed "1s/free_test_display/next_free_test_display/")"
free_test_display() {
  if [ -e "$marker" ]; then next_free_test_display; else touch "$marker"; echo "$held"; fi
}
start_test_services >/dev/null 2>&1
got=${DISPLAY#:}
rm -f "$marker"
second=("${test_services_pids[@]:first}")
echo "held=$held got=$got holder=$(tr -d "[:space:]" <"/tmp/.X$got-lock") second=,$(IFS=,; echo "${second[*]}"),"
)script";

std::map<std::string, std::string> RunRaceScript() {
  const std::string command = std::string("bash -c '") + kRaceScript + "' race " + TEST_SERVICES_SCRIPT + " 2>/dev/null";
  std::map<std::string, std::string> fields;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return fields;
  std::string text;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
  pclose(pipe);
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    const auto equals = word.find('=');
    if (equals != std::string::npos) fields[word.substr(0, equals)] = word.substr(equals + 1);
  }
  return fields;
}

TEST(TestServices, ARunWhoseDisplayNumberWasTakenMeanwhileStartsAServerOfItsOwn) {
  std::map<std::string, std::string> seen = RunRaceScript();
  ASSERT_FALSE(seen["held"].empty());
  ASSERT_FALSE(seen["got"].empty());
  EXPECT_NE(seen["got"], seen["held"]);
  EXPECT_NE(seen["second"].find("," + seen["holder"] + ","), std::string::npos)
      << "display :" << seen["got"] << " is held by " << seen["holder"] << ", not by a server of its run ("
      << seen["second"] << ")";
}

}  // namespace
