#include "uikit/pathlines/path_in_control.h"

#include <vector>

#include "uikit/pathlines/path_lines.h"

namespace {

// Letters' advances are fractions and pairs of them may join: a line measured at the full width
// may wrap again when drawn, so lines leave a letter's room.
constexpr wchar_t kWidthSlack[] = L"W";

std::wstring JoinLines(const std::vector<std::wstring>& lines) {
  std::wstring joined;
  for (const std::wstring& line : lines) {
    if (!joined.empty()) joined += L'\n';
    joined += line;
  }
  return joined;
}

}  // namespace

void ShowPathInLines(SOUI::SWindow* text, const std::wstring& before, const std::wstring& path,
                     const std::wstring& after, int width, size_t maxLines) {
  text->SetAttribute(L"multiLines", L"0");
  text->SetAttribute(L"dotted", L"0");
  const TextWidth measure = [text](const std::wstring& piece) {
    text->SetWindowText(piece);
    return static_cast<int>(text->GetDesiredSize(-1, -1).cx);
  };
  const std::vector<std::wstring> lines = PathLines(before, path, after, width - measure(kWidthSlack), maxLines, measure);
  text->SetAttribute(L"multiLines", L"1");
  text->SetWindowText(JoinLines(lines));
}
