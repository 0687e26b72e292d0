#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/profile/atomic_file.h"
#include "platform/win32/registry/autostart_entries.h"
#include "platform/win32/registry/desktop_exec.h"
#include "platform/win32/registry/registry.h"
#include "platform/win32/shell/native_text.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kValueName[] = L"Velmaris(联运版)";

struct ExecCase {
  std::wstring commandLine;
  std::wstring exec;
};

std::wstring ExecOf(const std::wstring& commandLine) {
  return DesktopExecFromArguments(SplitCommandLine(commandLine));
}

LSTATUS SetRun(HKEY key, const std::wstring& command) {
  return RegSetValueExW(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                        static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
}

std::optional<std::wstring> QueryRun(HKEY key) {
  wchar_t buffer[1024] = {};
  DWORD size = sizeof buffer;
  if (RegQueryValueExW(key, kValueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(buffer);
}

// desktop-file-validate's verdict: empty when the entry is valid.
std::string Validate(const fs::path& entry) {
  FILE* tool = popen(("desktop-file-validate '" + entry.string() + "' 2>&1").c_str(), "r");
  if (!tool) return "desktop-file-validate did not start";
  std::string output;
  char chunk[256];
  while (size_t n = fread(chunk, 1, sizeof chunk, tool)) output.append(chunk, n);
  const int status = pclose(tool);
  return status == 0 ? output : "failed: " + output;
}

std::string LineStartingWith(const std::string& text, const std::string& prefix) {
  const size_t at = text.find("\n" + prefix);
  if (at == std::string::npos) return "";
  return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

}  // namespace

TEST(DesktopExec, QuotesAsDesktopEntriesRequire) {
  ScratchHome home;
  const fs::path withBlanks = home.Root() / "My Apps" / "run me";
  fs::create_directories(withBlanks.parent_path());
  std::ofstream(withBlanks) << "#!/bin/sh\n";
  std::ofstream(home.Root() / "My") << "a planted file named like the path's first word\n";
  const std::wstring existing = WideFromNative(withBlanks.string());
  const std::vector<ExecCase> cases = {
      {L"/usr/bin/velmaris", L"/usr/bin/velmaris"},
      {L"  /usr/bin/velmaris   -autorun  ", L"/usr/bin/velmaris -autorun"},
      {L"\"/opt/My Apps/velmaris\" --start", L"\"/opt/My Apps/velmaris\" --start"},
      {existing, L"\"" + existing + L"\""},
      {existing + L" -x", L"\"" + existing + L"\" -x"},
      {L"/opt/v \"two words\" 100% a\\\"b", L"/opt/v \"two words\" 100%% \"a\\\"b\""},
      {L"/opt/a$b/v `x` 'y'", L"\"/opt/a\\$b/v\" \"\\`x\\`\" \"'y'\""},
      {L"/opt/v \"\" \\\\server", L"/opt/v \"\" \"\\\\\\\\server\""},
  };
  for (const ExecCase& c : cases) EXPECT_EQ(ExecOf(c.commandLine), c.exec) << NativeFromWide(c.commandLine);
  EXPECT_EQ(EscapeDesktopString(L" a\\b\n"), L"\\sa\\\\b\\n");
  EXPECT_EQ(UnescapeDesktopString(L"\\sa\\\\b\\n"), L" a\\b\n");
}

TEST(Autostart, RunValueIsAValidAutostartEntry) {
  ScratchHome home;
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  const std::wstring command = L"\"/opt/Velmaris Korb/velmaris\" -autorun";
  ASSERT_EQ(SetRun(key, command), ERROR_SUCCESS);

  const fs::path entry = AutostartEntryPath(kValueName);
  EXPECT_EQ(entry.parent_path(), home.ConfigHome() / "autostart");
  EXPECT_EQ(entry.extension(), ".desktop");
  EXPECT_EQ(Validate(entry), "");
  const std::string text = ReadWholeFile(entry).value_or("");
  EXPECT_EQ(LineStartingWith(text, "Exec="), "Exec=\"/opt/Velmaris Korb/velmaris\" -autorun");
  EXPECT_EQ(QueryRun(key), command);

  HKEY reader = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &reader), ERROR_SUCCESS);
  EXPECT_EQ(QueryRun(reader), command);
  RegCloseKey(reader);

  ASSERT_EQ(RegDeleteValueW(key, kValueName), ERROR_SUCCESS);
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_EQ(QueryRun(key), std::nullopt);
  EXPECT_EQ(RegDeleteValueW(key, kValueName), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  RegCloseKey(key);
}

TEST(Autostart, EntriesTheUserSwitchedOffOrOthersWroteAreNotOurs) {
  ScratchHome home;
  ASSERT_EQ(WriteAutostartCommand(kValueName, L"/usr/bin/velmaris"), 0);
  const fs::path entry = AutostartEntryPath(kValueName);
  std::ofstream(entry, std::ios::app) << "Hidden=true\n";
  EXPECT_EQ(ReadAutostartCommand(kValueName), std::nullopt);
  std::ofstream(entry, std::ios::trunc) << "[Desktop Entry]\nType=Application\nName=x\nExec=/usr/bin/x\n";
  EXPECT_EQ(ReadAutostartCommand(kValueName), std::nullopt);
  EXPECT_EQ(RemoveAutostartCommand(kValueName), ENOENT);
  EXPECT_TRUE(fs::exists(entry));  // another program's entry is left alone
}

TEST(Autostart, NamesDifferingOnlyInCaseShareAnEntryOthersDoNot) {
  ScratchHome home;
  EXPECT_EQ(AutostartEntryPath(L"Velmaris"), AutostartEntryPath(L"VELMARIS"));
  EXPECT_NE(AutostartEntryPath(L"Velmaris(联运版)"), AutostartEntryPath(L"Velmaris(测试版)"));
}

TEST(Autostart, FailedWriteIsReported) {
  ScratchHome home;
  std::ofstream(home.ConfigHome() / "autostart") << "a file where the folder belongs";
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  EXPECT_NE(SetRun(key, L"/usr/bin/velmaris"), ERROR_SUCCESS);
  const DWORD number = 1;
  EXPECT_EQ(RegSetValueExW(key, L"n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
            static_cast<LSTATUS>(ERROR_INVALID_PARAMETER));
  RegCloseKey(key);
}
