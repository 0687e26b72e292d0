#pragma once
// Reading of the program's XML data files (recorded files, modes, scheduled recordings,
// watermarks) so that damage never costs more than it must: a file that fails to parse keeps the
// entries (children of its root element, or of an element further down) read whole before the
// damage, and a copy of the damaged file stays beside it
// as "<file>.damaged-<time stamp>[-n]", never replacing an earlier copy, before the caller writes
// the file anew. The damage is reported in the data log.
//
// Threading: any thread; each file by one caller at a time.
#include <pugixml.hpp>

#include <string>
#include <vector>

enum class DataFileState { kMissing, kRead, kDamaged };

// Loads `path` into `doc`. Missing: doc empty. Damaged: doc holds what could be kept, the copy is
// made (when the folder allows it) and the damage logged with `what` naming the file's role.
// `entriesUnder` names the elements from below the root element down to the entries' parent (by
// default the root element holds them).
DataFileState ReadDataFile(const std::wstring& path, pugi::xml_document& doc, const std::wstring& what,
                           const std::vector<std::string>& entriesUnder = {});
