#include "platform/capture/opaque_rgba.h"

#include <emmintrin.h>

#include <cstddef>
#include <cstring>

namespace {

// A pixel read as a little-endian word: 0xXXRRGGBB in, 0xFFBBGGRR out.
std::uint32_t Swap(std::uint32_t bgrx) {
  return 0xFF000000u | (bgrx & 0x0000FF00u) | ((bgrx >> 16) & 0xFFu) | ((bgrx & 0xFFu) << 16);
}

// Four pixels at a time with SSE2, which every x86-64 processor has.
void SwapRow(std::uint8_t* row, std::uint32_t width) {
  const __m128i green = _mm_set1_epi32(0x0000FF00);
  const __m128i low = _mm_set1_epi32(0x000000FF);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  std::uint32_t x = 0;
  for (; x + 4 <= width; x += 4) {
    auto* at = reinterpret_cast<__m128i*>(row + static_cast<std::size_t>(x) * 4);
    const __m128i v = _mm_loadu_si128(at);
    const __m128i red = _mm_and_si128(_mm_srli_epi32(v, 16), low);
    const __m128i blue = _mm_slli_epi32(_mm_and_si128(v, low), 16);
    _mm_storeu_si128(at, _mm_or_si128(_mm_or_si128(_mm_and_si128(v, green), opaque), _mm_or_si128(red, blue)));
  }
  for (; x < width; ++x) {
    std::uint32_t pixel;
    std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, 4);
    pixel = Swap(pixel);
    std::memcpy(row + static_cast<std::size_t>(x) * 4, &pixel, 4);
  }
}

}  // namespace

void ToOpaqueRgba(std::uint8_t* pixels, std::uint32_t stride, std::uint32_t width, std::uint32_t height) {
  for (std::uint32_t y = 0; y < height; ++y) SwapRow(pixels + static_cast<std::size_t>(y) * stride, width);
}
