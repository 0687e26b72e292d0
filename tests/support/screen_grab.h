#pragma once
// What the test X server shows in a rectangle of the root window, read back from the server, for
// tests that compare what a window drew with a golden picture or with an earlier read.
#include <QImage>

#include <string>
#include <vector>

#include "platform/win32/core/types.h"

// An RGB32 image of the rectangle; a null image when the display cannot be opened or read.
QImage GrabScreen(const RECT& rect);

// Where the X server has the top-left corner of `window` (an X window id) on the root window now,
// read on a connection of its own: a toolkit's requests reach the server in their own time. False
// when the display cannot be opened or the window is gone.
bool ServerWindowOrigin(unsigned long window, POINT* origin);

// Compares `image` with the PNG at `golden`. When they differ (or there is no golden yet) the
// image is written beside the test's working folder as `name`.png and the answer is false.
bool MatchesGolden(const QImage& image, const std::string& golden, const std::string& name);

// The pixels of `areas` (in the window's own coordinates; the window's top-left corner on the screen
// at `origin`) that the screen shows otherwise than the window drew them in `drawn` (beyond 24 of
// any channel), read once from the server; `compared` counts the pixels looked at.
int PixelsShownOtherwise(const QImage& drawn, const RECT& origin, const std::vector<RECT>& areas, int* compared);
