#pragma once
// Reads the render target libobs draws into now back into memory, as RGBA bytes from its top row
// down (the order libobs's own read-backs give). The canvas's storage in the software renderer is
// RGBA, so this is one copy per row: read in libobs's BGRA order (or through a pixel buffer), the
// renderer runs a shader over every pixel to swizzle it. The OpenGL state libobs keeps track of is
// left as it was.
//
// Threading: graphics thread, inside libobs's graphics context.
#include <cstdint>

void ReadRenderTargetRgba(int width, int height, std::uint8_t* pixels);
