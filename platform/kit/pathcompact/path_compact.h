#pragma once
// PathCompactPathW with the Windows meaning: shortens a path in place with "..." so that it fits
// a width in pixels, measured with the font of the device context (a render target's context,
// see render_dc.h; null measures with the kit's default font). The file name is kept whole and
// the folders before it give way first ("/home/us.../clip.mp4"); a file name too wide even
// after "..." is itself cut ("clip-of-the-d..."). A path that fits stays as it is.
//
// The buffer must have room for the path's length plus four characters: the result is never
// longer than the path with "..." added.
//
// Threading: user-interface thread.
#include "platform/kit/pathcompact/render_dc.h"

// False for a null path or a context that is not live; true otherwise.
BOOL PathCompactPathW(HDC dc, LPWSTR path, UINT dx);
