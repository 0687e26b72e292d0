#include "platform/kit/core/SNamedID.h"

#include <algorithm>
#include <vector>

#include "platform/kit/core/kit_defs.h"

namespace SOUI {
namespace {

struct Entry {
  std::wstring name;
  int id;
};

std::vector<Entry>& Table() {
  static std::vector<Entry> table;
  return table;
}

}  // namespace

void SNamedID::InitXmlNamedID(const SNamedIDEntry* entries, int count, BOOL sorted) {
  std::vector<Entry>& t = Table();
  t.clear();
  for (int i = 0; i < count; ++i) t.push_back({entries[i].name, entries[i].id});
  auto less = [](const Entry& a, const Entry& b) { return a.name < b.name; };
  if (!sorted || !std::is_sorted(t.begin(), t.end(), less)) std::stable_sort(t.begin(), t.end(), less);
}

int SNamedID::Name2ID(const std::wstring& name) {
  if (name == L"IDOK") return IDOK;
  if (name == L"IDCANCEL") return IDCANCEL;
  if (name == L"IDCLOSE") return IDCLOSE;
  const std::vector<Entry>& t = Table();
  auto it = std::lower_bound(t.begin(), t.end(), name, [](const Entry& e, const std::wstring& n) { return e.name < n; });
  return it != t.end() && it->name == name ? it->id : 0;
}

std::wstring SNamedID::ID2Name(int id) {
  for (const Entry& e : Table()) {
    if (e.id == id) return e.name;
  }
  return std::wstring();
}

}  // namespace SOUI
