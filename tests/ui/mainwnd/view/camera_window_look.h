#pragma once
// What the camera window shows, read back from the test X server: the colour of each quadrant of
// its picture, as "BRRR" (blue top-left, then top-right, bottom-left, bottom-right; R red, B blue,
// ? neither).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/core/types.h"

std::string QuadrantColours(const RECT& window);
// The same letters for colours given as 0xRRGGBB.
std::string ColourLetters(const std::vector<std::uint32_t>& colours);
