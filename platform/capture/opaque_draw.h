#pragma once
// Draws a texture at its own size with libobs's opaque effect and blending off: a screen picture
// covers what lies below it, and leaving out the blend spares a software renderer reading back
// every pixel it writes. The result is the same as a blended draw of a picture without alpha.
//
// Threading: graphics thread.
#include <obs.h>

void DrawOpaqueTexture(gs_texture_t* texture);
