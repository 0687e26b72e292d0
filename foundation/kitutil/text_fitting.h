#pragma once
// Fitting a text into a window's width: cut at the end, before a file's extension, in the
// middle, or a path compacted. Texts are measured with the window's font on a render target of
// the kit's render factory. The width available is the window's client width; the file-name,
// middle and path forms also leave out the window's left and right padding. A null window, or
// no render target to measure with, gives the text back unchanged.
//
// Threading: user-interface thread.
#include <string>

#include "platform/kit/window/SWindow.h"

// The text's width in the window's font; 0 without a window or a render target.
int TextWidthInWindow(SOUI::SWindow* window, const std::wstring& text);
// The text, or its longest start followed by "..." that fits. A text exactly as wide as the
// window counts as too wide. Empty when not even "..." fits.
std::wstring EllipsisText(SOUI::SWindow* window, const std::wstring& text);
// The name, or the longest start of the part before its last '.' followed by "... " and the
// extension ("reco... .mp4") that fits; a name without '.' goes to EllipsisText. Empty when not
// even one character of the name fits.
std::wstring EllipsisFileName(SOUI::SWindow* window, const std::wstring& name);
// A text narrower than the window, or its start and end around "..." each in half the width
// left ("reco...4.mp4"). Empty when "..." itself is too wide.
std::wstring MiddleEllipsis(const std::wstring& text, SOUI::SWindow* window);
// The path shortened by PathCompactPathW to the window's width.
std::wstring CompactPathToWindow(SOUI::SWindow* window, const std::wstring& path);
