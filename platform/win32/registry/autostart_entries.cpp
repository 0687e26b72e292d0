#include "platform/win32/registry/autostart_entries.h"

#include <cerrno>
#include <cstdio>
#include <sstream>

#include "platform/win32/folders/xdg_dirs.h"
#include "platform/win32/profile/atomic_file.h"
#include "platform/win32/shell/native_text.h"
#include "platform/win32/profile/text_fold.h"
#include "platform/win32/registry/desktop_exec.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAutostartFolder = "autostart";
constexpr std::string_view kEntryExtension = ".desktop";
constexpr std::wstring_view kEntryGroup = L"[Desktop Entry]";
constexpr std::wstring_view kNameKey = L"X-Velmaris-RunName";
constexpr std::wstring_view kCommandKey = L"X-Velmaris-RunCommand";
constexpr std::wstring_view kHiddenKey = L"Hidden";
constexpr size_t kMaxReadableChars = 40;

// FNV-1a of the case-folded name: names that differ only in case share an entry, as registry
// value names do.
unsigned NameHash(std::wstring_view name) {
  unsigned hash = 2166136261u;
  for (unsigned char byte : NativeFromWide(FoldCase(name))) {
    hash = (hash ^ byte) * 16777619u;
  }
  return hash;
}

// The readable part of the file name: the name's letters and digits, lower case.
std::string ReadablePart(std::wstring_view name) {
  std::string part;
  for (wchar_t c : FoldCase(name)) {
    if (part.size() >= kMaxReadableChars) break;
    if ((c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'_') {
      part.push_back(static_cast<char>(c));
    }
  }
  return part.empty() ? "entry" : part;
}

// key=value lines of the entry's main group, values unescaped.
std::optional<std::wstring> EntryValue(const std::wstring& text, std::wstring_view key) {
  std::wistringstream lines(text);
  std::wstring line;
  bool inGroup = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (line.starts_with(L'[')) {
      inGroup = line == kEntryGroup;
      continue;
    }
    if (!inGroup || !line.starts_with(key)) continue;
    std::wstring_view rest = std::wstring_view(line).substr(key.size());
    while (rest.starts_with(L' ')) rest.remove_prefix(1);
    if (!rest.starts_with(L'=')) continue;
    rest.remove_prefix(1);
    while (rest.starts_with(L' ')) rest.remove_prefix(1);
    return UnescapeDesktopString(rest);
  }
  return std::nullopt;
}

std::wstring EntryText(std::wstring_view name, std::wstring_view commandLine) {
  std::wstring text;
  text += kEntryGroup;
  text += L"\nType=Application\nVersion=1.0\nName=";
  text += EscapeDesktopString(name);
  text += L"\nExec=";
  text += EscapeDesktopString(DesktopExecFromArguments(SplitCommandLine(commandLine)));
  text += L"\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
  text += kNameKey;
  text += L"=" + EscapeDesktopString(name) + L"\n";
  text += kCommandKey;
  text += L"=" + EscapeDesktopString(commandLine) + L"\n";
  return text;
}

}  // namespace

fs::path AutostartEntryPath(std::wstring_view name) {
  char hash[16];
  std::snprintf(hash, sizeof hash, "-%08x", NameHash(name));
  return XdgConfigHome() / kAutostartFolder /
         (ReadablePart(name) + hash + std::string(kEntryExtension));
}

std::optional<std::wstring> ReadAutostartCommand(std::wstring_view name) {
  const auto bytes = ReadWholeFile(AutostartEntryPath(name));
  if (!bytes) return std::nullopt;
  const std::wstring text = WideFromNative(*bytes);
  const auto storedName = EntryValue(text, kNameKey);
  if (!storedName || !EqualsNoCase(*storedName, name)) return std::nullopt;
  if (EntryValue(text, kHiddenKey) == L"true") return std::nullopt;
  return EntryValue(text, kCommandKey);
}

int WriteAutostartCommand(std::wstring_view name, std::wstring_view commandLine) {
  const fs::path path = AutostartEntryPath(name);
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (error) return error.value();
  return WriteFileAtomically(path, NativeFromWide(EntryText(name, commandLine))) ? 0 : errno;
}

int RemoveAutostartCommand(std::wstring_view name) {
  if (!ReadAutostartCommand(name)) return ENOENT;
  std::error_code error;
  fs::remove(AutostartEntryPath(name), error);
  return error.value();
}
