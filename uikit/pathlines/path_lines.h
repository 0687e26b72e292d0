#pragma once
// How the program's boxes word a path so that a person sees where the file lies: each control
// character (a line break in a name, a tab) as its visible symbol and each character drawn as
// nothing or over its neighbours (a direction override, a zero-width joiner, a combining mark with
// no letter under it, or one too many stacked on a letter) as its code; the text broken into lines
// no wider than the box, after a '/' or a space where a line allows, the file name kept on one line
// when one holds it; and a path longer than the lines the box may take shortened with "…": first
// the middle of its folders, then its file name (its start and its extension kept), the first and
// the last folder shown always.
//
// Threading: stateless; any thread.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The width of a text drawn on one line, in pixels.
using TextWidth = std::function<int(const std::wstring&)>;

// Past this many lines a person reads no more of a path, and a box would leave a small screen.
inline constexpr size_t kMostPathLines = 10;

// `text` with nothing in it that is drawn as nothing, that moves the letters around it or that is
// drawn over other lines.
std::wstring VisibleText(const std::wstring& text);

// `text` in lines of at most `width` (a single letter wider than that makes a line of its own);
// a line ends after the last '/', space or ideograph that lets it, or on either side of a code
// that stands for a character, else where the width ends.
// Stops after `maxLines` + 1 lines (0: no limit), which is enough to tell that it does not fit.
std::vector<std::wstring> BreakIntoLines(const std::wstring& text, int width, const TextWidth& measure,
                                         size_t maxLines = 0);

// The lines of `before` + `path` (made visible) + `after` within `maxLines` lines of `width`
// (0: no limit): the path whole when it fits, else shortened as far as it must be. More lines only
// when the first and last folders and the name's extension alone take more.
std::vector<std::wstring> PathLines(const std::wstring& before, const std::wstring& path, const std::wstring& after,
                                    int width, size_t maxLines, const TextWidth& measure);
