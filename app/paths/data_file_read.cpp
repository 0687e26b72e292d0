#include "app/paths/data_file_read.h"

#include <filesystem>
#include <optional>

#include "app/helpers/text_conversions.h"
#include "app/helpers/time_texts.h"
#include "app/paths/data_log.h"
#include "platform/win32/profile/atomic_file.h"

namespace fs = std::filesystem;

namespace {

constexpr char kDamagedInfix[] = ".damaged-";
constexpr int kMostCopiesPerStamp = 1000;

// True when the text at `start` holds one whole element ending at or before `last` (a '>' at the
// error's offset may close it).
bool WholeElementAt(const std::string& bytes, size_t start, size_t last) {
  for (size_t end = bytes.find('>', start); end != std::string::npos && end <= last; end = bytes.find('>', end + 1)) {
    pugi::xml_document alone;
    if (alone.load_buffer(bytes.data() + start, end + 1 - start, pugi::parse_default | pugi::parse_fragment) &&
        alone.first_child().type() == pugi::node_element && !alone.first_child().next_sibling())
      return true;
  }
  return false;
}

pugi::xml_node EntryParent(const pugi::xml_document& doc, const std::vector<std::string>& entriesUnder) {
  pugi::xml_node parent = doc.document_element();
  for (const std::string& name : entriesUnder) parent = parent.child(name.c_str());
  return parent;
}

// pugixml keeps the nodes it read before the error, the last of them possibly cut short: it stays
// only when it was read whole.
void DropCutLastEntry(pugi::xml_node root, const std::string& bytes, std::ptrdiff_t errorOffset) {
  if (!root) return;
  pugi::xml_node last = root.last_child();
  while (last && last.type() != pugi::node_element) last = last.previous_sibling();
  if (!last) return;
  // The offset pugixml keeps is that of the name, just after the '<'.
  const std::ptrdiff_t start = last.offset_debug() - 1;
  const bool whole = start >= 0 && start < errorOffset &&
                     WholeElementAt(bytes, static_cast<size_t>(start), static_cast<size_t>(errorOffset));
  if (!whole) root.remove_child(last);
}

// A new file beside `path`; empty when none could be made.
std::optional<fs::path> KeepCopy(const fs::path& path) {
  const std::string stem = path.string() + kDamagedInfix + WideToUtf8(GetTimeStampMsNow());
  for (int n = 0; n < kMostCopiesPerStamp; ++n) {
    const fs::path copy = n == 0 ? fs::path(stem) : fs::path(stem + "-" + std::to_string(n));
    std::error_code error;
    if (fs::copy_file(path, copy, fs::copy_options::none, error)) return copy;
    if (!fs::exists(copy, error)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

DataFileState ReadDataFile(const std::wstring& path, pugi::xml_document& doc, const std::wstring& what,
                           const std::vector<std::string>& entriesUnder) {
  doc.reset();
  const fs::path file = WideToOem(path);
  const std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) return DataFileState::kMissing;
  const pugi::xml_parse_result result = doc.load_buffer(bytes->data(), bytes->size());
  if (result) return DataFileState::kRead;
  const pugi::xml_node entries = EntryParent(doc, entriesUnder);
  DropCutLastEntry(entries, *bytes, result.offset);
  const std::optional<fs::path> copy = KeepCopy(file);
  size_t kept = 0;
  for (pugi::xml_node entry : entries.children())
    if (entry.type() == pugi::node_element) ++kept;
  std::wstring line = what + L" " + path + L" is damaged (" + Utf8StringToWide(result.description()) +
                      L" at byte " + std::to_wstring(result.offset) + L"): " + std::to_wstring(kept) +
                      L" entries read before it are kept; ";
  line += copy ? L"the damaged file is kept as " + Utf8StringToWide(copy->string())
               : std::wstring(L"no copy of the damaged file could be kept");
  AppendDataLog(line);
  return DataFileState::kDamaged;
}
