#pragma once
// How the delete confirmation words a whole path so that a person sees where the file lies: each
// control character (a line break in a name, a tab) as its visible symbol and each invisible
// formatting character (a direction override, a zero-width space) as its code, the question broken
// into lines no wider than the message, after a '/' or a space where a line allows; and a path too
// long for the lines the dialog may take shortened in the middle of its folders with "…", its file
// name always whole.
//
// Threading: stateless; any thread.
#include <functional>
#include <string>
#include <vector>

// The width of a text drawn on one line, in pixels.
using TextWidth = std::function<int(const std::wstring&)>;

// `text` with nothing in it that is drawn as nothing or that moves the letters around it.
std::wstring VisibleText(const std::wstring& text);

// `text` in lines of at most `width` (a single letter wider than that makes a line of its own);
// a line ends after the last '/', space or ideograph that lets it, else where the width ends.
// Stops after `maxLines` + 1 lines (0: no limit), which is enough to tell that it does not fit.
std::vector<std::wstring> BreakIntoLines(const std::wstring& text, int width, const TextWidth& measure,
                                         size_t maxLines = 0);

// The lines of `before` + `path` (made visible) + `after` within `maxLines` lines of `width`: the
// path whole when it fits, else the middle of its folders given up for "…", keeping as much of both
// ends as fits. The file name (after the last '/') is never shortened, even if it alone takes more
// lines than `maxLines`.
std::vector<std::wstring> PathQuestionLines(const std::wstring& before, const std::wstring& path,
                                            const std::wstring& after, int width, size_t maxLines,
                                            const TextWidth& measure);
