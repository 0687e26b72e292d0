#pragma once
// Draws a text source's text into a picture with Qt: font face, style, pixel size and the flags
// bold / italic / underline / strike-out, text and background colours, an outline, and wrapping
// at a width.
//
// Threading: any thread. Without a Qt application object there are no fonts: the picture is
// then empty.
#include <cstdint>
#include <string>
#include <vector>

struct TextLook {
  std::string text;  // UTF-8
  std::string face;
  std::string style;
  int size = 0;   // pixels
  int flags = 0;  // kFontFlag* of capture_keys.h
  std::uint32_t color = 0;    // 0x00BBGGRR, always opaque
  std::uint32_t bkColor = 0;  // 0xAABBGGRR; alpha 0 draws no background
  bool outline = false;
  int outlineSize = 0;
  std::uint32_t outlineColor = 0;  // 0x00BBGGRR
  int wrapWidth = 0;               // pixels; 0 does not wrap

  bool operator==(const TextLook&) const = default;
};

struct TextPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgra;  // straight alpha, width * height * 4
};

TextPicture RasterizeText(const TextLook& look);
