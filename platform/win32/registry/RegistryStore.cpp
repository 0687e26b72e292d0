#include "platform/win32/registry/RegistryStore.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <sstream>

#include "platform/win32/folders/data_folder.h"
#include "platform/win32/profile/atomic_file.h"
#include "platform/win32/profile/text_fold.h"
#include "platform/win32/profile/unreadable_files.h"
#include "platform/win32/registry/registry_text.h"

namespace {

constexpr std::string_view kStoreFileName = "registry.dat";
constexpr std::string_view kKeyRecord = "key";
constexpr std::string_view kValueRecord = "value";

// A type is a decimal 32-bit number, nothing else: "", "x1" and "4294967297" are no types.
bool ParseType(std::string_view text, DWORD& type) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), type);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (start <= line.size()) {
    const size_t blank = line.find(' ', start);
    fields.push_back(line.substr(start, blank == std::string_view::npos ? line.npos : blank - start));
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  return fields;
}

}  // namespace

std::filesystem::path RegistryStore::DefaultFile() { return DataFolderPath() / kStoreFileName; }

RegistryStore RegistryStore::Load(const std::filesystem::path& file) {
  RegistryStore store;
  const auto text = ReadSettingsFile(file);
  if (!text) return store;
  std::istringstream lines(*text);
  std::string line;
  Key* current = nullptr;
  while (std::getline(lines, line)) {
    const auto fields = Fields(line);
    if (fields.size() == 2 && fields[0] == kKeyRecord) {
      const std::wstring path = UnescapeRegistryText(fields[1]);
      current = &store.keys_.try_emplace(FoldCase(path), Key{path, {}}).first->second;
      continue;
    }
    if (fields.size() != 4 || fields[0] != kValueRecord || !current) continue;
    RegistryValue value;
    value.name = UnescapeRegistryText(fields[2]);
    if (!ParseType(fields[1], value.type) || !BytesOfHex(fields[3], value.data)) continue;
    // A later record of a name replaces the earlier, so no name is ever held twice.
    StoreIn(*current, std::move(value));
  }
  return store;
}

bool RegistryStore::Save(const std::filesystem::path& file) const {
  // Loaded as empty, a store that could not be read would lose every value it holds.
  if (IsLeftUnwritten(file)) {
    errno = EACCES;
    return false;
  }
  std::string text;
  for (const auto& [folded, key] : keys_) {
    text += std::string(kKeyRecord) + " " + EscapeRegistryText(key.path) + "\n";
    for (const RegistryValue& value : key.values) {
      text += std::string(kValueRecord) + " " + std::to_string(value.type) + " " +
              EscapeRegistryText(value.name) + " " + HexOfBytes(value.data) + "\n";
    }
  }
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (WriteFileAtomically(file, text)) return true;
  const int failure = errno;
  NoteUnwritableSettingsFile(file, std::error_code(failure, std::generic_category()));
  errno = failure;
  return false;
}

bool RegistryStore::IsBelow(std::wstring_view foldedPath, std::wstring_view foldedAncestor) {
  return foldedPath.size() > foldedAncestor.size() && foldedPath.starts_with(foldedAncestor) &&
         foldedPath[foldedAncestor.size()] == L'\\';
}

bool RegistryStore::HasKey(std::wstring_view path) const {
  const std::wstring folded = FoldCase(path);
  if (keys_.contains(folded)) return true;
  return std::any_of(keys_.begin(), keys_.end(),
                     [&](const auto& entry) { return IsBelow(entry.first, folded); });
}

bool RegistryStore::HasContent(std::wstring_view path) const {
  const std::wstring folded = FoldCase(path);
  const auto found = keys_.find(folded);
  if (found != keys_.end() && !found->second.values.empty()) return true;
  return std::any_of(keys_.begin(), keys_.end(),
                     [&](const auto& entry) { return IsBelow(entry.first, folded); });
}

const RegistryValue* RegistryStore::FindValue(std::wstring_view path, std::wstring_view name) const {
  const auto found = keys_.find(FoldCase(path));
  if (found == keys_.end()) return nullptr;
  for (const RegistryValue& value : found->second.values) {
    if (EqualsNoCase(value.name, name)) return &value;
  }
  return nullptr;
}

void RegistryStore::SetValue(std::wstring_view path, RegistryValue value) {
  StoreIn(keys_.try_emplace(FoldCase(path), Key{std::wstring(path), {}}).first->second, std::move(value));
}

void RegistryStore::StoreIn(Key& key, RegistryValue value) {
  for (RegistryValue& existing : key.values) {
    if (EqualsNoCase(existing.name, value.name)) {
      existing.type = value.type;
      existing.data = std::move(value.data);
      return;
    }
  }
  key.values.push_back(std::move(value));
}

bool RegistryStore::DeleteValue(std::wstring_view path, std::wstring_view name) {
  const auto found = keys_.find(FoldCase(path));
  if (found == keys_.end()) return false;
  auto& values = found->second.values;
  const auto value = std::find_if(values.begin(), values.end(),
                                  [&](const RegistryValue& v) { return EqualsNoCase(v.name, name); });
  if (value == values.end()) return false;
  values.erase(value);
  return true;
}

bool RegistryStore::DeleteTree(std::wstring_view path) {
  const std::wstring folded = FoldCase(path);
  const size_t before = keys_.size();
  std::erase_if(keys_, [&](const auto& entry) {
    return entry.first == folded || IsBelow(entry.first, folded);
  });
  return keys_.size() != before;
}
