#include "app/presets/OutputPreset.h"

#include <algorithm>
#include <cstddef>

namespace {

template <typename Entry>
std::vector<Entry> Leading(const std::vector<Entry>& entries, int count) {
  const std::size_t kept = std::min(entries.size(), static_cast<std::size_t>(std::max(count, 0)));
  return {entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(kept)};
}

}  // namespace

void CopyOutputPreset(OutputPreset& target, const OutputPreset& source) {
  if (&target == &source) return;
  target.formatId = source.formatId;
  target.name = source.name;
  target.category = source.category;
  target.listed = source.listed;
  target.optionCount = source.optionCount;
  target.resolutions = Leading(source.resolutions, source.optionCount);
  target.bitrates = Leading(source.bitrates, source.optionCount);
}
