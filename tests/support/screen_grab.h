#pragma once
// What the test X server shows in a rectangle of the root window, read back from the server, for
// tests that compare what a window drew with a golden picture or with an earlier read.
#include <QImage>

#include <string>

#include "platform/win32/core/types.h"

// An RGB32 image of the rectangle; a null image when the display cannot be opened or read.
QImage GrabScreen(const RECT& rect);

// Compares `image` with the PNG at `golden`. When they differ (or there is no golden yet) the
// image is written beside the test's working folder as `name`.png and the answer is false.
bool MatchesGolden(const QImage& image, const std::string& golden, const std::string& name);
