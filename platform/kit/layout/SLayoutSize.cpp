#include "platform/kit/layout/SLayoutSize.h"

#include <cmath>
#include <cwchar>

#include "platform/kit/core/kit_string.h"

namespace SOUI {
namespace {
SLayoutSize::Unit g_defUnit = SLayoutSize::px;
constexpr int kMinScale = 100;
constexpr int kMaxScale = 300;
constexpr int kScaleStep = 25;
}  // namespace

bool SLayoutSize::parseString(const std::wstring& raw) {
  std::wstring text = ToLowerW(TrimW(raw));
  if (text.empty()) return false;
  if (text == L"wrap_content" || text == L"wrap") {
    fSize = SIZE_WRAP_CONTENT;
    return true;
  }
  if (text == L"match_parent" || text == L"full") {
    fSize = SIZE_MATCH_PARENT;
    return true;
  }
  wchar_t* end = nullptr;
  double v = std::wcstod(text.c_str(), &end);
  if (end == text.c_str()) return false;
  std::wstring suffix(end);
  Unit u;
  if (suffix.empty()) u = g_defUnit;
  else if (suffix == L"px") u = px;
  else if (suffix == L"dp") u = dp;
  else if (suffix == L"dip") u = dip;
  else if (suffix == L"sp") u = sp;
  else return false;
  fSize = static_cast<float>(v);
  unit = u;
  if (v < 0 && v != SIZE_WRAP_CONTENT && v != SIZE_MATCH_PARENT) return false;
  return true;
}

std::wstring SLayoutSize::toString() const {
  static const wchar_t* const kUnits[] = {L"px", L"dp", L"dip", L"sp"};
  wchar_t buf[32];
  std::swprintf(buf, 32, L"%g%ls", static_cast<double>(fSize), kUnits[unit]);
  return buf;
}

int SLayoutSize::toPixelSize(int scale) const {
  if (!isSpecified()) return static_cast<int>(fSize);
  if (unit == px) return static_cast<int>(std::lround(fSize));
  return static_cast<int>(std::lround(fSize * scale / 100.0));
}

void SLayoutSize::setDefUnit(Unit u) { g_defUnit = u; }
SLayoutSize::Unit SLayoutSize::defUnit() { return g_defUnit; }

int NormalizeScale(int percent) {
  if (percent < kMinScale) return kMinScale;
  if (percent >= kMaxScale) return kMaxScale;
  return percent - (percent - kMinScale) % kScaleStep;
}

}  // namespace SOUI
