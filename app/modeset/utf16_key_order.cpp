#include "app/modeset/utf16_key_order.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t kPlaneSize = 0x10000;

// The first UTF-16 code unit of the code point, and the second (0 when there is none).
std::pair<std::uint32_t, std::uint32_t> Units(wchar_t c) {
  const auto point = static_cast<std::uint32_t>(c);
  if (point < kPlaneSize) return {point, 0};
  const std::uint32_t v = point - kPlaneSize;
  return {0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF)};
}

}  // namespace

bool Utf16KeyLess::operator()(const std::wstring& a, const std::wstring& b) const {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const auto ua = Units(a[i]), ub = Units(b[i]);
    return ua < ub;
  }
  return a.size() < b.size();
}
