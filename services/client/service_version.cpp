#include "services/client/service_version.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace {

// Each field's leading digits without leading zeros, so that fields of any length compare exactly.
std::vector<std::wstring> NumericFields(const std::wstring& version) {
  std::vector<std::wstring> fields;
  size_t start = 0;
  while (start <= version.size()) {
    size_t end = version.find(L'.', start);
    if (end == std::wstring::npos) end = version.size();
    size_t digitsEnd = start;
    while (digitsEnd < end && std::iswdigit(version[digitsEnd])) ++digitsEnd;
    size_t first = start;
    while (first < digitsEnd && version[first] == L'0') ++first;
    fields.push_back(version.substr(first, digitsEnd - first));
    start = end + 1;
  }
  return fields;
}

int CompareField(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

std::wstring VersionDigits(const std::wstring& version) {
  std::wstring digits;
  std::copy_if(version.begin(), version.end(), std::back_inserter(digits), [](wchar_t c) { return std::iswdigit(c); });
  return digits;
}

int CompareVersions(const std::wstring& a, const std::wstring& b) {
  const std::vector<std::wstring> left = NumericFields(a);
  const std::vector<std::wstring> right = NumericFields(b);
  const size_t count = std::max(left.size(), right.size());
  for (size_t i = 0; i < count; ++i) {
    const int order = CompareField(i < left.size() ? left[i] : L"", i < right.size() ? right[i] : L"");
    if (order != 0) return order;
  }
  return 0;
}

bool IsNewerVersion(const std::wstring& newest, const std::wstring& local) {
  if (VersionDigits(newest).empty()) return false;
  return CompareVersions(newest, local) > 0;
}
