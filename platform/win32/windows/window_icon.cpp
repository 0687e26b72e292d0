#include "platform/win32/windows/window_icon.h"

#include <cstddef>

#include "platform/win32/process/x_connection.h"

namespace {

// 16 MiB of 32-bit values: far above any real icon set, low enough to refuse a corrupt length.
constexpr std::uint32_t kMaxIconLongs = 4u << 20;

struct Picture {
  std::uint32_t width;
  std::uint32_t height;
  const std::uint32_t* argb;
};

// The pictures of a _NET_WM_ICON value: width, height and width × height ARGB values, repeated.
std::vector<Picture> SplitPictures(const std::uint32_t* data, std::size_t count) {
  std::vector<Picture> pictures;
  std::size_t at = 0;
  while (count - at >= 2) {
    const std::uint64_t width = data[at];
    const std::uint64_t height = data[at + 1];
    const std::uint64_t area = width * height;
    if (width == 0 || height == 0 || area > count - at - 2) break;
    pictures.push_back({static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), data + at + 2});
    at += 2 + area;
  }
  return pictures;
}

const Picture* Nearest(const std::vector<Picture>& pictures, int side) {
  const Picture* smallestEnough = nullptr;
  const Picture* largest = nullptr;
  for (const Picture& p : pictures) {
    if (static_cast<int>(p.width) >= side && (!smallestEnough || p.width < smallestEnough->width)) smallestEnough = &p;
    if (!largest || p.width > largest->width) largest = &p;
  }
  return smallestEnough ? smallestEnough : largest;
}

std::uint32_t Premultiplied(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) | channel(argb & 0xFF);
}

}  // namespace

WindowIconImage ReadWindowIcon(HWND hwnd, int side) {
  const XConnection* x = GetXConnection();
  const auto window = hwnd && x ? XWindowOf(hwnd) : std::nullopt;
  if (!window) return {};
  const auto values = PropertyLongs(*x, *window, "_NET_WM_ICON", kMaxIconLongs, XCB_ATOM_CARDINAL);
  const auto pictures = SplitPictures(values.data(), values.size());
  const Picture* chosen = Nearest(pictures, side);
  if (!chosen) return {};
  WindowIconImage icon{static_cast<int>(chosen->width), static_cast<int>(chosen->height), {}};
  icon.pixels.reserve(static_cast<std::size_t>(chosen->width) * chosen->height);
  for (std::size_t i = 0; i < static_cast<std::size_t>(chosen->width) * chosen->height; ++i)
    icon.pixels.push_back(Premultiplied(chosen->argb[i]));
  return icon;
}
