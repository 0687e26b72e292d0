#include "uikit/pathlines/path_lines.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr wchar_t kShortened[] = L"…";
constexpr wchar_t kCodeStart[] = L"<U+";
constexpr wchar_t kControlPictures = 0x2400;  // U+2400..U+241F draw C0 controls, U+2421 DEL
constexpr wchar_t kDeletePicture = 0x2421;
// A letter carries this many marks (Vietnamese stacks two, some scripts three); more run up into
// the line above and over what it shows.
constexpr size_t kMostMarksOnALetter = 4;
// A name's ending after its last '.' up to this long tells what kind of file it is: it stays when
// the name is shortened.
constexpr size_t kLongestExtension = 10;

// Drawn as nothing, or reordering what is drawn around it.
bool IsInvisibleFormat(wchar_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0xAD || c == 0x034F || c == 0x061C || c == 0x115F || c == 0x1160 ||
         c == 0x17B4 || c == 0x17B5 || (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || c == 0xFEFF ||
         c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0x1BCA0 && c <= 0x1BCA3) ||
         (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// Marks of no script of their own, drawn over whatever letter stands before them.
bool IsCombiningMark(wchar_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

std::wstring CodeOf(wchar_t c) {
  wchar_t code[16];
  std::swprintf(code, 16, L"%ls%04X>", kCodeStart, static_cast<unsigned>(c));
  return code;
}

// Ideographs, kana, hangul and full-width forms: a line may break on either side of them.
bool IsWide(wchar_t c) { return c >= 0x2E80 && !(c >= 0xD800 && c <= 0xDFFF) && c < 0xFFF0; }

// Whether a line may end between text[at - 1] and text[at]. A character's code is read as one:
// a line ends before or after it, not inside, where it would read as other letters.
bool MayBreakBefore(const std::wstring& text, size_t at) {
  if (at == 0 || at >= text.size()) return false;
  const wchar_t prev = text[at - 1];
  return prev == L'/' || prev == L' ' || prev == L'>' || IsWide(prev) || IsWide(text[at]) ||
         text.compare(at, std::size(kCodeStart) - 1, kCodeStart) == 0;
}

// How many letters of `text` from `start` one line holds, at least one. Found by doubling, then
// halving: no piece measured is much longer than a line, however long the text (a name of
// thousands of letters).
size_t LettersOnALine(const std::wstring& text, size_t start, int width, const TextWidth& measure) {
  const size_t rest = text.size() - start;
  size_t fits = 1, over = 2;
  while (over <= rest && measure(text.substr(start, over)) <= width) {
    fits = over;
    over *= 2;
  }
  if (over > rest) {
    if (measure(text.substr(start)) <= width) return rest;
    over = rest;
  }
  while (over - fits > 1) {
    const size_t mid = fits + (over - fits) / 2;
    if (measure(text.substr(start, mid)) <= width) fits = mid;
    else over = mid;
  }
  return fits;
}

// `head`, `name` and `after` in lines as BreakIntoLines makes them, but the name starts a line of
// its own rather than being broken when a line holds it, and `after` goes on to the next line when
// the name's line has no room left for it.
std::vector<std::wstring> LinesKeepingName(const std::wstring& head, const std::wstring& name,
                                           const std::wstring& after, int width, const TextWidth& measure,
                                           size_t maxLines) {
  std::vector<std::wstring> lines = BreakIntoLines(head, width, measure, maxLines);
  if (maxLines && lines.size() > maxLines) return lines;
  std::wstring last;
  if (!lines.empty()) {
    last = std::move(lines.back());
    lines.pop_back();
  }
  const auto onOneLine = [&](const std::wstring& text) {
    return text.empty() || LettersOnALine(text, 0, width, measure) == text.size();
  };
  const auto keep = [&](std::wstring line) {
    if (!line.empty()) lines.push_back(std::move(line));
  };
  const std::wstring joined = last + name + after;
  if (!name.empty() && !onOneLine(joined) && onOneLine(name)) {
    if (onOneLine(name + after)) {
      keep(last);
      keep(name + after);
      return lines;
    }
    if (onOneLine(last + name)) {
      keep(last + name);
    } else {
      keep(last);
      keep(name);
    }
    for (std::wstring& line : BreakIntoLines(after, width, measure)) keep(std::move(line));
    return lines;
  }
  const size_t linesLeft = maxLines ? maxLines - lines.size() : 0;
  for (std::wstring& line : BreakIntoLines(joined, width, measure, linesLeft)) lines.push_back(std::move(line));
  return lines;
}

// `text` made visible, or as much of both its ends as `kept` letters make with "…" between.
std::wstring ShortenedMiddle(const std::wstring& text, size_t kept) {
  if (kept >= text.size()) return VisibleText(text);
  return VisibleText(text.substr(0, (kept + 1) / 2)) + kShortened + VisibleText(text.substr(text.size() - kept / 2));
}

// The most letters (below `total`) that `fits` takes, when fewer never fit where more do; 0 when
// none fit.
size_t MostKept(size_t total, const std::function<bool(size_t)>& fits) {
  size_t kept = 0, tooMany = total;
  while (tooMany > kept + 1) {
    const size_t mid = kept + (tooMany - kept) / 2;
    if (fits(mid)) kept = mid;
    else tooMany = mid;
  }
  return kept;
}

// A path in the pieces that give way one after another: "/home" "/me/clips" "/videos" / "a.mp4".
struct PathPieces {
  std::wstring first;   // the first folder, with the '/' before it
  std::wstring middle;  // the folders between, with the '/' before them
  std::wstring last;    // the last folder, with the '/' before it
  bool inFolder = false;
  std::wstring stem;       // the name up to its extension
  std::wstring extension;  // from the name's last '.', when short enough to be one

  explicit PathPieces(const std::wstring& path) {
    const size_t slash = path.rfind(L'/');
    inFolder = slash != std::wstring::npos;
    const std::wstring folders = inFolder ? path.substr(0, slash) : std::wstring();
    const std::wstring name = inFolder ? path.substr(slash + 1) : path;
    const size_t firstEnd = folders.find(L'/', 1);
    const size_t lastStart = folders.rfind(L'/');
    first = folders.substr(0, firstEnd);
    if (firstEnd != std::wstring::npos && lastStart > firstEnd) middle = folders.substr(firstEnd, lastStart - firstEnd);
    if (firstEnd != std::wstring::npos) last = folders.substr(lastStart);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0 && name.size() - dot <= kLongestExtension) extension = name.substr(dot);
    stem = name.substr(0, name.size() - extension.size());
  }

  // The folders with `ends` letters kept of the first and the last, `between` of those between
  // (npos: whole), the '/' before the name included.
  std::wstring Folders(size_t ends, size_t between) const {
    std::wstring shown = ShortenedMiddle(first, ends);
    if (!middle.empty()) shown += L'/' + ShortenedMiddle(middle.substr(1), between);
    shown += ShortenedMiddle(last, ends);
    return inFolder ? shown + L'/' : shown;
  }
  // The name with `kept` letters of its stem (npos: whole) and its extension.
  std::wstring Name(size_t kept) const {
    if (kept >= stem.size()) return VisibleText(stem + extension);
    return VisibleText(stem.substr(0, kept)) + kShortened + VisibleText(extension);
  }
};

}  // namespace

std::wstring VisibleText(const std::wstring& text) {
  std::wstring shown;
  shown.reserve(text.size());
  // Marks stand on the last letter drawn; after a '/', a code or a control's symbol none may.
  bool carrier = false;
  size_t marks = 0;
  for (const wchar_t c : text) {
    if (c >= 0 && c < 0x20) {
      shown += static_cast<wchar_t>(kControlPictures + c);
      carrier = false;
    } else if (c == 0x7F) {
      shown += kDeletePicture;
      carrier = false;
    } else if (IsCombiningMark(c) && carrier && marks < kMostMarksOnALetter) {
      shown += c;
      ++marks;
    } else if (IsCombiningMark(c) || IsInvisibleFormat(c)) {
      shown += CodeOf(c);
      carrier = false;
    } else {
      shown += c;
      carrier = c != L'/';
      marks = 0;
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
    const size_t fits = LettersOnALine(text, start, width, measure);
    size_t end = start + fits;
    if (end < text.size()) {
      for (size_t at = end; at > start + 1; --at) {
        if (MayBreakBefore(text, at)) {
          end = at;
          break;
        }
      }
    }
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::vector<std::wstring> PathLines(const std::wstring& before, const std::wstring& path, const std::wstring& after,
                                    int width, size_t maxLines, const TextWidth& measure) {
  constexpr size_t kWhole = std::wstring::npos;
  const PathPieces pieces(path);
  const auto linesOf = [&](size_t ends, size_t between, size_t stem) {
    return LinesKeepingName(before + pieces.Folders(ends, between), pieces.Name(stem), after, width, measure,
                            maxLines);
  };
  const auto fits = [&](size_t ends, size_t between, size_t stem) {
    return linesOf(ends, between, stem).size() <= maxLines;
  };
  if (maxLines == 0 || fits(kWhole, kWhole, kWhole)) return linesOf(kWhole, kWhole, kWhole);
  // The folders between the first and the last give way first, then the name, then the first and
  // the last folder themselves.
  const size_t between = MostKept(pieces.middle.size(), [&](size_t kept) { return fits(kWhole, kept, kWhole); });
  if (fits(kWhole, between, kWhole)) return linesOf(kWhole, between, kWhole);
  const size_t stem = MostKept(pieces.stem.size(), [&](size_t kept) { return fits(kWhole, 0, kept); });
  if (fits(kWhole, 0, stem)) return linesOf(kWhole, 0, stem);
  const size_t longerEnd = std::max(pieces.first.size(), pieces.last.size());
  const size_t ends = MostKept(longerEnd, [&](size_t kept) { return fits(kept, 0, 0); });
  // What the ends gave up may leave the name room again, whole or in part.
  const size_t stemLeft = MostKept(pieces.stem.size() + 1, [&](size_t kept) { return fits(ends, 0, kept); });
  return linesOf(ends, 0, stemLeft);
}
