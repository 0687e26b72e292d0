#pragma once
// Uploads RGBA pixels straight from memory into a libobs texture of ours made as GS_BGRA (the
// canvas's format, so that it can be copied onto the canvas). libobs's own upload goes through a
// pixel buffer in the texture's declared BGRA order, which a software renderer then swizzles
// pixel by pixel into its RGBA storage; from memory in that storage's order it is one copy. The
// OpenGL state libobs keeps track of (the bound texture, the unpack buffer and row length) is
// left as it was.
//
// Threading: graphics thread, inside libobs's graphics context.
#include <obs.h>

#include <cstdint>

void UploadRgba(gs_texture_t* texture, const std::uint8_t* pixels, std::uint32_t stride, std::uint32_t width,
                std::uint32_t height);
