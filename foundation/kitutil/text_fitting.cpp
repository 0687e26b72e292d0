#include "foundation/kitutil/text_fitting.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/kit/pathcompact/path_compact.h"
#include "platform/kit/render/IRenderFactory.h"

namespace {

constexpr wchar_t kEllipsis[] = L"...";
constexpr wchar_t kFileEllipsis[] = L"... ";
// What PathCompactPathW may add to a path besides the terminating zero.
constexpr size_t kCompactRoom = 4;

// A render target measuring with the window's font; null when there is no window or no target.
std::unique_ptr<SOUI::IRenderTarget> MeasuringTarget(SOUI::SWindow* window) {
  if (!window) return nullptr;
  std::unique_ptr<SOUI::IRenderTarget> rt = SOUI::IRenderFactory::Current()->CreateRenderTarget();
  if (rt) window->BeforePaintEx(rt.get());
  return rt;
}

int Width(SOUI::IRenderTarget* rt, const std::wstring& text) { return rt->MeasureText(text).cx; }

int ClientWidth(SOUI::SWindow* window) { return window->GetClientRect().Width(); }

int InnerWidth(SOUI::SWindow* window) {
  const SOUI::CRect padding = window->GetStyle().GetPadding(window->GetScale());
  return ClientWidth(window) - padding.left - padding.right;
}

}  // namespace

int TextWidthInWindow(SOUI::SWindow* window, const std::wstring& text) {
  const auto rt = MeasuringTarget(window);
  return rt ? Width(rt.get(), text) : 0;
}

std::wstring EllipsisText(SOUI::SWindow* window, const std::wstring& text) {
  const auto rt = MeasuringTarget(window);
  if (!rt) return text;
  const int available = ClientWidth(window);
  size_t taken = 0;
  while (taken < text.size() && Width(rt.get(), text.substr(0, taken + 1)) < available) ++taken;
  if (taken == text.size()) return text;
  for (size_t n = taken + 1; n-- > 0;) {
    std::wstring candidate = text.substr(0, n) + kEllipsis;
    if (Width(rt.get(), candidate) <= available) return candidate;
  }
  return std::wstring();
}

std::wstring EllipsisFileName(SOUI::SWindow* window, const std::wstring& name) {
  const auto rt = MeasuringTarget(window);
  if (!rt) return name;
  const int available = InnerWidth(window);
  if (Width(rt.get(), name) <= available) return name;
  const size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos) return EllipsisText(window, name);
  const std::wstring extension = name.substr(dot);
  std::wstring result;
  for (size_t length = 1; length <= dot; ++length) {
    std::wstring candidate = name.substr(0, length) + kFileEllipsis + extension;
    if (Width(rt.get(), candidate) > available) break;
    result = std::move(candidate);
  }
  return result;
}

std::wstring MiddleEllipsis(const std::wstring& text, SOUI::SWindow* window) {
  const auto rt = MeasuringTarget(window);
  if (!rt) return text;
  const int available = InnerWidth(window);
  if (Width(rt.get(), text) < available) return text;
  const int dots = Width(rt.get(), kEllipsis);
  if (dots > available) return std::wstring();
  const int half = (available - dots) / 2;
  size_t head = 0;
  while (head < text.size() && Width(rt.get(), text.substr(0, head + 1)) <= half) ++head;
  // The tail never reaches back into the head, whatever the font's kerning does.
  size_t tailStart = text.size();
  while (tailStart > head && Width(rt.get(), text.substr(tailStart - 1)) <= half) --tailStart;
  return text.substr(0, head) + kEllipsis + text.substr(tailStart);
}

std::wstring CompactPathToWindow(SOUI::SWindow* window, const std::wstring& path) {
  const auto rt = MeasuringTarget(window);
  if (!rt) return path;
  const int available = std::max(0, InnerWidth(window));
  // Twice the path's length, as callers of the Windows function gave it, but never less than the
  // function may write for a very short path.
  std::vector<wchar_t> buffer(std::max(path.size() * 2, path.size() + kCompactRoom) + 1, L'\0');
  std::copy(path.begin(), path.end(), buffer.begin());
  HDC dc = SOUI::GetRenderDC(rt.get());
  const BOOL compacted = PathCompactPathW(dc, buffer.data(), static_cast<UINT>(available));
  SOUI::ReleaseRenderDC(dc);
  return compacted ? std::wstring(buffer.data()) : path;
}
