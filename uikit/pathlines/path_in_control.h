#pragma once
// A text control showing a path as the program's boxes word it (path_lines.h): measured as the
// control draws a line, at the scale of the screen it is shown on.
//
// Threading: user-interface thread only.
#include <cstddef>
#include <string>

#include "platform/kit/window/SWindow.h"

// Gives `text` the lines of `before` + `path` + `after` within `maxLines` lines of `width` pixels
// and leaves it drawing them on lines of their own.
void ShowPathInLines(SOUI::SWindow* text, const std::wstring& before, const std::wstring& path,
                     const std::wstring& after, int width, size_t maxLines);
