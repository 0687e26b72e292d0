#pragma once
// The one bound of a font size, wherever a size is read from a file, chosen or typed: beyond it a
// text asks for a window and a picture no screen shows, and tenths of a point stop fitting the
// font records. The font record's height (logical pixels, negative for a character height) is
// held to the same size at the usual 96 pixels per inch.
//
// Threading: pure functions.
#include <algorithm>

inline constexpr int kLeastFontPoints = 1;
inline constexpr int kMostFontPoints = 500;
inline constexpr int kMostFontHeight = kMostFontPoints * 96 / 72;

inline int HeldFontPoints(int points) { return std::clamp(points, kLeastFontPoints, kMostFontPoints); }

// Tenths of a point, as the font chooser's record keeps them.
inline int HeldFontTenths(int tenths) { return std::clamp(tenths, kLeastFontPoints * 10, kMostFontPoints * 10); }

// 0 (the default height) stays; any other keeps its sign.
inline int HeldFontHeight(int height) { return std::clamp(height, -kMostFontHeight, kMostFontHeight); }
