#include "foundation/download/download_file_name.h"

std::wstring PlainFileName(const std::wstring& name) {
  const size_t separator = name.find_last_of(L"/\\");
  const std::wstring last = separator == std::wstring::npos ? name : name.substr(separator + 1);
  std::wstring plain;
  for (wchar_t c : last) {
    if (c >= 0x20 && c != 0x7F) plain += c;
  }
  const size_t first = plain.find_first_not_of(L". ");
  if (first == std::wstring::npos) return std::wstring();
  const size_t end = plain.find_last_not_of(L' ');
  return plain.substr(first, end - first + 1);
}
