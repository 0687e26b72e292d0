#include "services/recommend/RecommendTaskCounter.h"

#include <atomic>

namespace {

constexpr wchar_t kTaskNamePrefix[] = L"adv";

std::atomic<int> g_started{0};

}  // namespace

std::wstring RecommendTaskCounter::NextTaskName() { return kTaskNamePrefix + std::to_wstring(++g_started); }
