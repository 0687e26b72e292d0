#pragma once
// Puts an opaque texture onto libobs's main canvas by copying its texels, when it is drawn there
// at its own size on whole pixels: the common case of a monitor filling the canvas. A software
// renderer spends about twenty milliseconds of CPU sampling a 1080p picture through a shader,
// against one memory copy here. Anything else (a preview, a scaled or cropped item, a texture
// of another format than the canvas) is left to the caller to draw.
//
// Threading: graphics thread, inside a source's render callback.
#include <obs.h>

// True when the texture was copied (or lies wholly outside the canvas); false when it must be drawn.
bool CopyOntoMainCanvas(gs_texture_t* texture);
