#include "platform/kit/pathcompact/path_compact.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <memory>
#include <string>

#include "platform/kit/render/IRenderFactory.h"

namespace {

constexpr wchar_t kEllipsis[] = L"...";
constexpr wchar_t kSeparator = L'/';

// The longest start of `text` that fits with "..." after it; "..." alone cut to what fits when
// nothing of the text does.
std::wstring CutWithEllipsis(SOUI::IRenderTarget* rt, const std::wstring& text, int width) {
  for (size_t n = text.size(); n > 0; --n) {
    std::wstring candidate = text.substr(0, n) + kEllipsis;
    if (rt->MeasureText(candidate).cx <= width) return candidate;
  }
  std::wstring dots = kEllipsis;
  while (!dots.empty() && rt->MeasureText(dots).cx > width) dots.pop_back();
  return dots;
}

std::wstring Compact(SOUI::IRenderTarget* rt, const std::wstring& path, int width) {
  if (rt->MeasureText(path).cx <= width) return path;
  const size_t slash = path.rfind(kSeparator);
  if (slash == std::wstring::npos) return CutWithEllipsis(rt, path, width);
  const std::wstring folders = path.substr(0, slash);
  const std::wstring file = path.substr(slash);  // with its separator
  if (rt->MeasureText(kEllipsis + file).cx > width) return CutWithEllipsis(rt, file.substr(1), width);
  for (size_t n = folders.size(); n > 0; --n) {
    std::wstring candidate = folders.substr(0, n) + kEllipsis + file;
    if (rt->MeasureText(candidate).cx <= width) return candidate;
  }
  return kEllipsis + file;
}

}  // namespace

BOOL PathCompactPathW(HDC dc, LPWSTR path, UINT dx) {
  if (!path) return FALSE;
  SOUI::IRenderTarget* rt = SOUI::RenderTargetOfDC(dc);
  std::unique_ptr<SOUI::IRenderTarget> own;
  if (!dc) {
    own = SOUI::IRenderFactory::Current()->CreateRenderTarget();
    rt = own.get();
  }
  if (!rt) return FALSE;
  const std::wstring result = Compact(rt, path, static_cast<int>(std::min<UINT>(dx, INT_MAX)));
  std::wmemcpy(path, result.c_str(), result.size() + 1);
  return TRUE;
}
