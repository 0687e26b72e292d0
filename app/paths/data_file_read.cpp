#include "app/paths/data_file_read.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/helpers/text_conversions.h"
#include "app/helpers/time_texts.h"
#include "app/paths/data_file_write.h"
#include "app/paths/data_log.h"
#include "platform/win32/profile/atomic_file.h"
#include "platform/win32/shell/native_text.h"

namespace fs = std::filesystem;

namespace {

constexpr char kDamagedInfix[] = ".damaged-";
constexpr int kMostCopiesPerStamp = 1000;
// Levels of elements below an entry, many times more than any entry the program writes holds.
constexpr int kDeepestEntryLevels = 32;

// Where the element starting at `start` ends: the '>' at which its nesting closes, looked for no
// further than `last`; npos when it does not close there. Quoted attribute values, comments,
// CDATA sections and processing instructions may hold a '>' of their own.
size_t ElementEnd(const std::string& bytes, size_t start, size_t last) {
  const auto skipPast = [&](size_t from, const char* closing) {
    const size_t at = bytes.find(closing, from);
    return at == std::string::npos ? at : at + std::char_traits<char>::length(closing);
  };
  long depth = 0;
  for (size_t i = start; i <= last && i < bytes.size();) {
    if (bytes[i] != '<') {
      ++i;
      continue;
    }
    if (bytes.compare(i, 4, "<!--") == 0) {
      i = skipPast(i + 4, "-->");
    } else if (bytes.compare(i, 9, "<![CDATA[") == 0) {
      i = skipPast(i + 9, "]]>");
    } else if (bytes.compare(i, 2, "<?") == 0) {
      i = skipPast(i + 2, "?>");
    } else {
      size_t end = i + 1;
      for (char quote = 0; end < bytes.size() && (quote || bytes[end] != '>'); ++end) {
        if (quote && bytes[end] == quote)
          quote = 0;
        else if (!quote && (bytes[end] == '"' || bytes[end] == '\''))
          quote = bytes[end];
      }
      if (end >= bytes.size() || end > last) return std::string::npos;
      if (bytes[i + 1] == '/')
        --depth;
      else if (bytes[end - 1] != '/')
        ++depth;
      if (depth <= 0) return end;
      i = end + 1;
    }
    if (i == std::string::npos) return std::string::npos;
  }
  return std::string::npos;
}

// True when the text at `start` holds one whole element ending at or before `last` (a '>' at the
// error's offset may close it). One scan finds where it would end and one parse confirms it, so
// a long cut entry costs its length, not its length squared.
bool WholeElementAt(const std::string& bytes, size_t start, size_t last) {
  const size_t end = ElementEnd(bytes, start, last);
  if (end == std::string::npos) return false;
  pugi::xml_document alone;
  return alone.load_buffer(bytes.data() + start, end + 1 - start, pugi::parse_default | pugi::parse_fragment) &&
         alone.first_child().type() == pugi::node_element && !alone.first_child().next_sibling();
}

// Removes the node with everything below it, leaves first: the library's own removal descends one
// call per level, and a file nested deep enough would overflow the stack.
void RemoveFromLeaves(pugi::xml_node node) {
  const pugi::xml_node above = node.parent();
  for (pugi::xml_node at = node; at != above;) {
    while (at.last_child()) at = at.last_child();
    pugi::xml_node parent = at.parent();
    parent.remove_child(at);
    at = parent;
  }
}

// True when something lies more than `most` levels below the node; walked without recursion.
bool NestedDeeperThan(pugi::xml_node node, int most) {
  int depth = 0;
  for (pugi::xml_node at = node;;) {
    if (at.first_child()) {
      at = at.first_child();
      if (++depth > most) return true;
      continue;
    }
    for (; at != node && !at.next_sibling(); --depth) at = at.parent();
    if (at == node) return false;
    at = at.next_sibling();
  }
}

// Removes the children of `parent` but `keep` that are nested deeper than any entry the program
// writes; returns how many.
size_t DropDeeperThanWritten(pugi::xml_node parent, pugi::xml_node keep) {
  size_t dropped = 0;
  for (pugi::xml_node child = parent.first_child(); child;) {
    const pugi::xml_node next = child.next_sibling();
    if (child != keep && NestedDeeperThan(child, kDeepestEntryLevels)) {
      RemoveFromLeaves(child);
      ++dropped;
    }
    child = next;
  }
  return dropped;
}

// Drops what is nested deeper than the program writes, before anything walks it: the entries
// themselves, and whatever lies beside the way down to them. Returns how much was dropped.
size_t DropTooDeep(pugi::xml_document& doc, pugi::xml_node entries) {
  size_t dropped = 0;
  pugi::xml_node keep;
  for (pugi::xml_node level = entries ? entries : static_cast<pugi::xml_node>(doc); level;
       keep = level, level = level.parent())
    dropped += DropDeeperThanWritten(level, keep);
  return dropped;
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
  if (!whole) RemoveFromLeaves(last);
}

size_t CountEntries(pugi::xml_node entries) {
  size_t count = 0;
  for (pugi::xml_node entry : entries.children())
    if (entry.type() == pugi::node_element) ++count;
  return count;
}

// Drops the entries past the first `most`.
void DropEntriesPast(pugi::xml_node entries, size_t most) {
  size_t seen = 0;
  for (pugi::xml_node entry = entries.first_child(); entry;) {
    const pugi::xml_node next = entry.next_sibling();
    if (entry.type() == pugi::node_element && ++seen > most) RemoveFromLeaves(entry);
    entry = next;
  }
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

// Keeps the copy and logs `line` with where it went.
DataFileState Damaged(const fs::path& file, std::wstring line) {
  const std::optional<fs::path> copy = KeepCopy(file);
  line += copy ? L"the damaged file is kept as " + WideFromNative(copy->string())
               : std::wstring(L"no copy of the damaged file could be kept");
  AppendDataLog(line);
  return DataFileState::kDamaged;
}

std::wstring Named(const std::wstring& what, const std::wstring& path) { return what + L" " + path; }

}  // namespace

DataFileState ReadDataFile(const std::wstring& path, pugi::xml_document& doc, const std::wstring& what,
                           const std::vector<std::string>& entriesUnder, size_t mostEntries) {
  doc.reset();
  const fs::path file = WideToOem(path);
  std::error_code sizeError;
  const std::uintmax_t size = fs::file_size(file, sizeError);
  if (!sizeError && size > kLargestDataFileBytes)
    return Damaged(file, Named(what, path) + L" is damaged (" + std::to_wstring(size) +
                             L" bytes, far more than the program writes): none of it is read; ");
  std::error_code readError;
  const std::optional<std::string> bytes = ReadWholeFile(file, readError);
  if (!bytes && readError == std::errc::no_such_file_or_directory) return DataFileState::kMissing;
  if (!bytes) {
    // Taken as missing it would be written over empty: it stays as it is until the next start.
    KeepDataFileUnwritten(path);
    AppendDataLog(Named(what, path) + L" cannot be read (" + Utf8StringToWide(readError.message()) +
                  L"): it is left as it is and not written during this run");
    return DataFileState::kDamaged;
  }
  const pugi::xml_parse_result result = doc.load_buffer(bytes->data(), bytes->size());
  const pugi::xml_node entries = EntryParent(doc, entriesUnder);
  if (!result) DropCutLastEntry(entries, *bytes, result.offset);
  const size_t tooDeep = DropTooDeep(doc, entries);
  const size_t read = CountEntries(entries);
  if (read > mostEntries) DropEntriesPast(entries, mostEntries);
  const size_t kept = std::min(read, mostEntries);
  if (result && read <= mostEntries && tooDeep == 0) return DataFileState::kRead;
  std::wstring line = Named(what, path);
  if (!result)
    line += L" is damaged (" + Utf8StringToWide(result.description()) + L" at byte " +
            std::to_wstring(result.offset) + L"): ";
  else if (read > mostEntries)
    line += L" holds " + std::to_wstring(read) + L" entries, more than the program keeps: ";
  else
    line += L" is damaged: ";
  if (tooDeep > 0) line += std::to_wstring(tooDeep) + L" entries nested deeper than the program writes are dropped; ";
  line += std::to_wstring(kept) + L" entries" + (result ? L"" : L" read before it") + L" are kept; ";
  return Damaged(file, line);
}
