#pragma once
// Renders a libobs source into a texture and reads the pixels back.
#include <obs.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

struct RenderedPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgra;  // width * height * 4

  std::uint32_t Rgb(int x, int y) const;  // 0xRRGGBB
  std::uint8_t Alpha(int x, int y) const;
};

// The part {left, top, width, height} of the source (in its own pixels), rendered 1:1 into a
// texture of width x height, or scaled when `outWidth`/`outHeight` differ.
RenderedPixels RenderSource(obs_source_t* source, int left, int top, int width, int height, int outWidth,
                            int outHeight);

// libobs's main canvas as its last frame left it, alpha included.
RenderedPixels MainCanvasPixels();

// Renders again until `accept` takes the pixels or the time runs out; returns the last render.
RenderedPixels RenderUntil(const std::function<RenderedPixels()>& render,
                           const std::function<bool(const RenderedPixels&)>& accept,
                           std::chrono::seconds timeout = std::chrono::seconds(30));

// Whether two 0xRRGGBB colours differ by at most `tolerance` in every channel.
bool NearColor(std::uint32_t a, std::uint32_t b, int tolerance = 8);
