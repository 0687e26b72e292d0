#include "tests/support/noise_window.h"

#include <chrono>
#include <cstdlib>
#include <random>

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

// Blocks of four pixels stay noise when a recording scales the screen down to a quarter.
constexpr int kBlock = 4;
constexpr int kTileSize = 256;
// More tiles than an encoder keeps pictures to refer back to: no picture repeats one it remembers.
constexpr int kTiles = 8;
constexpr auto kFrameTime = 50ms;

Pixmap NoiseTile(Display* display, Window window, std::mt19937& random) {
  const int screen = DefaultScreen(display);
  const unsigned depth = DefaultDepth(display, screen);
  auto* data = static_cast<char*>(std::malloc(kTileSize * kTileSize * 4));
  XImage* image = XCreateImage(display, DefaultVisual(display, screen), depth, ZPixmap, 0, data, kTileSize, kTileSize,
                               32, 0);
  for (int y = 0; y < kTileSize; y += kBlock)
    for (int x = 0; x < kTileSize; x += kBlock) {
      const unsigned long colour = random() & 0xFFFFFF;
      for (int dy = 0; dy < kBlock; ++dy)
        for (int dx = 0; dx < kBlock; ++dx) XPutPixel(image, x + dx, y + dy, colour);
    }
  const Pixmap tile = XCreatePixmap(display, window, kTileSize, kTileSize, depth);
  GC gc = XCreateGC(display, tile, 0, nullptr);
  XPutImage(display, tile, gc, image, 0, 0, 0, 0, kTileSize, kTileSize);
  XFreeGC(display, gc);
  XDestroyImage(image);
  return tile;
}

}  // namespace

NoiseWindow::NoiseWindow() {
  display_ = XOpenDisplay(nullptr);
  if (!display_) return;
  const Window root = DefaultRootWindow(display_);
  XWindowAttributes rootSize{};
  XGetWindowAttributes(display_, root, &rootSize);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  window_ = XCreateWindow(display_, root, 0, 0, rootSize.width, rootSize.height, 0, CopyFromParent, InputOutput,
                          CopyFromParent, CWOverrideRedirect, &attributes);
  std::mt19937 random(7);
  for (int i = 0; i < kTiles; ++i) tiles_.push_back(NoiseTile(display_, window_, random));
  XMapWindow(display_, window_);
  XLowerWindow(display_, window_);
  XSync(display_, False);
  drawer_ = std::thread([this] { Draw(); });
}

NoiseWindow::~NoiseWindow() {
  stop_ = true;
  if (drawer_.joinable()) drawer_.join();
  if (!display_) return;
  for (const Pixmap tile : tiles_) XFreePixmap(display_, tile);
  if (window_) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

void NoiseWindow::Draw() {
  GC gc = XCreateGC(display_, window_, 0, nullptr);
  XSetFillStyle(display_, gc, FillTiled);
  XWindowAttributes size{};
  XGetWindowAttributes(display_, window_, &size);
  std::mt19937 random(11);
  for (std::size_t frame = 0; !stop_; ++frame) {
    XSetTile(display_, gc, tiles_[frame % tiles_.size()]);
    XSetTSOrigin(display_, gc, static_cast<int>(random() % kTileSize), static_cast<int>(random() % kTileSize));
    XFillRectangle(display_, window_, gc, 0, 0, size.width, size.height);
    XFlush(display_);
    std::this_thread::sleep_for(kFrameTime);
  }
  XFreeGC(display_, gc);
  XSync(display_, False);
}
