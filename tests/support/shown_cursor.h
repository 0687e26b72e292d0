#pragma once
// The cursor the test X server shows now, wherever the pointer is, read back through XFixes: for
// tests of the cursor a program sets over its windows, compared with pictures read earlier. An
// animated cursor shows one picture of its animation at a time.
#include <QImage>

// An ARGB32 image of the cursor, its hot spot left out; a null image when the display cannot be
// opened or gives none.
QImage ShownCursor();
