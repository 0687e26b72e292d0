// A one-line program start splits its line into an argument vector as a shell-less reader would,
// and reports a program that does not exist.
#include "platform/win32/process/win_exec.h"

#include <gtest/gtest.h>

#include "platform/win32/shell/last_error.h"

namespace {

TEST(WinExec, SplitsAtBlanksAndKeepsQuotedRunsWhole) {
  const struct {
    std::wstring line;
    std::vector<std::wstring> words;
  } cases[] = {
      {L"pavucontrol --tab=3", {L"pavucontrol", L"--tab=3"}},
      {L"  a\t b  ", {L"a", L"b"}},
      {L"\"/opt/my tools/run\" \"two words\" x\"y z\"", {L"/opt/my tools/run", L"two words", L"xy z"}},
      {L"a \"\" b", {L"a", L"", L"b"}},
      {L"echo $(id) ; rm", {L"echo", L"$(id)", L";", L"rm"}},
      {L"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words);
}

TEST(WinExec, StartsAProgramAndNamesAMissingOne) {
  EXPECT_GT(WinExec("true --ignored", 5), 31u);
  EXPECT_EQ(WinExec("/no/such/program --tab=3", 5), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(WinExec("", 5), 0u);
}

}  // namespace
