#pragma once
// The one bound of a font size, wherever a size is read from a file, chosen or typed: beyond it a
// text asks for a window and a picture no screen shows, and tenths of a point stop fitting the
// font records. The font record's height (logical pixels, negative for a character height) is
// held to the same size at the usual 96 pixels per inch, the unit it is kept in.
//
// Threading: pure functions.
#include <algorithm>
#include <cstdlib>

inline constexpr int kLeastFontPoints = 1;
inline constexpr int kMostFontPoints = 500;
inline constexpr int kMostFontHeight = kMostFontPoints * 96 / 72;

inline int HeldFontPoints(int points) { return std::clamp(points, kLeastFontPoints, kMostFontPoints); }

// Tenths of a point, as the font chooser's record keeps them.
inline int HeldFontTenths(int tenths) { return std::clamp(tenths, kLeastFontPoints * 10, kMostFontPoints * 10); }

// 0 (the default height) stays; any other keeps its sign.
inline int HeldFontHeight(int height) { return std::clamp(height, -kMostFontHeight, kMostFontHeight); }

// A size in points as the font record's character height, in its logical pixels at 96 per inch
// (rounded): the record says the same size at every screen scale, and the pixels at the scale of the
// moment are worked out where the text is drawn.
inline int FontRecordHeight(int points) { return -((HeldFontPoints(points) * 96 + 36) / 72); }
// The points of a record's height (either sign; rounded), within the bound.
inline int FontRecordPoints(int height) { return HeldFontPoints((std::abs(HeldFontHeight(height)) * 72 + 48) / 96); }
