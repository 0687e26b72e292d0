#pragma once
// Reading of the program's XML data files (recorded files, modes, scheduled recordings,
// watermarks) so that damage never costs more than it must: a file that fails to parse keeps the
// entries (children of its root element, or of an element further down) read whole before the
// damage, and a copy of the damaged file stays beside it
// as "<file>.damaged-<time stamp>[-n]", never replacing an earlier copy, before the caller writes
// the file anew. A file holding more entries than its caller takes, far larger than the program
// writes, or with anything nested far deeper than an entry the program writes (that part is
// dropped, never walked or freed one call per level), is damaged the same way. A file that is
// there but cannot be read is damaged too, with no copy: it is left as it is and WriteDataFile
// refuses it for the rest of the run.
// The damage is reported in the data log.
//
// Threading: any thread; each file by one caller at a time.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class DataFileState { kMissing, kRead, kDamaged };

// Many times the largest file the program writes: a larger one is not read at all.
inline constexpr std::uintmax_t kLargestDataFileBytes = 64ull << 20;
inline constexpr size_t kAnyNumberOfEntries = static_cast<size_t>(-1);

// Loads `path` into `doc`. Missing (nothing at all at the path): doc empty. Damaged: doc holds
// what could be kept, at most the first `mostEntries` entries, the copy is made (when the folder
// allows it) and the damage logged with `what` naming the file's role. `entriesUnder` names the
// elements from below the root element down to the entries' parent (by default the root element
// holds them).
DataFileState ReadDataFile(const std::wstring& path, pugi::xml_document& doc, const std::wstring& what,
                           const std::vector<std::string>& entriesUnder = {},
                           size_t mostEntries = kAnyNumberOfEntries);
