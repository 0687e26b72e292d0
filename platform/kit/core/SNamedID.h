#pragma once
// The named-ID table: the names by which layouts and code address controls, with their ids.
// Handed to the kit once at start-up (InitXmlNamedID); "id" and "name" attributes resolve
// through it.
//
// Threading: initialised on the user-interface thread before any layout loads; read-only after.
#include <string>

#include "platform/win32/core/types.h"

namespace SOUI {

struct SNamedIDEntry {
  const wchar_t* name;
  int id;
};

class SNamedID {
 public:
  // Copies the entries; `sorted` promises ordinal order by name (checked, and sorted otherwise).
  static void InitXmlNamedID(const SNamedIDEntry* entries, int count, BOOL sorted);
  // 0 for an unknown name; the id names "IDOK", "IDCANCEL" and "IDCLOSE" are always known.
  static int Name2ID(const std::wstring& name);
  // Empty for an unknown id.
  static std::wstring ID2Name(int id);
};

}  // namespace SOUI
