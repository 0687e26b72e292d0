#include "ui/tips/path_question.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr wchar_t kShortened[] = L"…";
constexpr wchar_t kControlPictures = 0x2400;  // U+2400..U+241F draw C0 controls, U+2421 DEL
constexpr wchar_t kDeletePicture = 0x2421;

// Drawn as nothing, or reordering what is drawn around it.
bool IsInvisibleFormat(wchar_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0xAD || c == 0x061C || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
         (c >= 0xFFF9 && c <= 0xFFFB);
}

// Ideographs, kana, hangul and full-width forms: a line may break on either side of them.
bool IsWide(wchar_t c) { return c >= 0x2E80 && !(c >= 0xD800 && c <= 0xDFFF) && c < 0xFFF0; }

// Whether a line may end between text[at - 1] and text[at].
bool MayBreakBefore(const std::wstring& text, size_t at) {
  if (at == 0 || at >= text.size()) return false;
  const wchar_t prev = text[at - 1];
  return prev == L'/' || prev == L' ' || IsWide(prev) || IsWide(text[at]);
}

}  // namespace

std::wstring VisibleText(const std::wstring& text) {
  std::wstring shown;
  shown.reserve(text.size());
  for (const wchar_t c : text) {
    if (c >= 0 && c < 0x20) {
      shown += static_cast<wchar_t>(kControlPictures + c);
    } else if (c == 0x7F) {
      shown += kDeletePicture;
    } else if (IsInvisibleFormat(c)) {
      wchar_t code[16];
      std::swprintf(code, 16, L"<U+%04X>", static_cast<unsigned>(c));
      shown += code;
    } else {
      shown += c;
    }
  }
  return shown;
}

std::vector<std::wstring> BreakIntoLines(const std::wstring& text, int width, const TextWidth& measure,
                                         size_t maxLines) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  while (start < text.size()) {
    if (maxLines && lines.size() > maxLines) break;
    const size_t rest = text.size() - start;
    if (measure(text.substr(start)) <= width) {
      lines.push_back(text.substr(start));
      break;
    }
    // The longest piece that fits, at least one letter.
    size_t fits = 1, over = rest;
    while (over - fits > 1) {
      const size_t mid = fits + (over - fits) / 2;
      if (measure(text.substr(start, mid)) <= width) fits = mid;
      else over = mid;
    }
    size_t end = start + fits;
    for (size_t at = end; at > start + 1; --at) {
      if (MayBreakBefore(text, at)) {
        end = at;
        break;
      }
    }
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::vector<std::wstring> PathQuestionLines(const std::wstring& before, const std::wstring& path,
                                            const std::wstring& after, int width, size_t maxLines,
                                            const TextWidth& measure) {
  const auto linesOf = [&](const std::wstring& shownPath) {
    return BreakIntoLines(before + shownPath + after, width, measure, maxLines);
  };
  std::vector<std::wstring> lines = linesOf(VisibleText(path));
  if (maxLines == 0 || lines.size() <= maxLines) return lines;
  // The folders are what may give way; the name keeps its '/'.
  const size_t slash = path.rfind(L'/');
  const std::wstring folders = VisibleText(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
  const std::wstring name = VisibleText(slash == std::wstring::npos ? path : path.substr(slash));
  const auto shortened = [&](size_t kept) {
    return folders.substr(0, (kept + 1) / 2) + kShortened + folders.substr(folders.size() - kept / 2) + name;
  };
  // The most letters of the folders kept with the question still within its lines.
  size_t kept = 0, tooMany = folders.size();
  while (tooMany - kept > 1) {
    const size_t mid = kept + (tooMany - kept) / 2;
    if (linesOf(shortened(mid)).size() <= maxLines) kept = mid;
    else tooMany = mid;
  }
  return BreakIntoLines(before + shortened(kept) + after, width, measure);
}
