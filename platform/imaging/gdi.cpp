#include "platform/imaging/gdi.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/imaging/screen_copy.h"
#include "platform/win32/process/x_connection.h"

namespace {

constexpr WORD kBitsPerPixel = 32;
constexpr int kBytesPerPixel = 4;

struct DibSection {
  int width;
  int height;
  std::vector<BYTE> pixels;
};

struct DeviceContext {
  std::optional<std::uint32_t> window;  // set for a window's context
  DibSection* selected = nullptr;
};

// The live objects of one kind, so a stale pointer or one of another kind is refused instead of
// followed.
struct Objects {
  std::mutex mutex;
  std::unordered_set<void*> live;
};

template <class T>
Objects& Registry() {
  static Objects objects;
  return objects;
}

template <class T>
T* Track(T* object) {
  std::lock_guard lock(Registry<T>().mutex);
  Registry<T>().live.insert(object);
  return object;
}

template <class T>
T* Find(void* handle) {
  std::lock_guard lock(Registry<T>().mutex);
  return Registry<T>().live.count(handle) ? static_cast<T*>(handle) : nullptr;
}

template <class T>
bool Forget(void* handle) {
  std::lock_guard lock(Registry<T>().mutex);
  return Registry<T>().live.erase(handle) > 0;
}

// The stock bitmap a fresh memory context holds.
DibSection* StockBitmap() {
  static DibSection* stock = Track(new DibSection{1, 1, std::vector<BYTE>(kBytesPerPixel, 0)});
  return stock;
}

HDC AsDc(DeviceContext* dc) { return reinterpret_cast<HDC>(dc); }
HGDIOBJ AsObject(DibSection* dib) { return reinterpret_cast<HGDIOBJ>(dib); }

}  // namespace

HDC GetDC(HWND hwnd) {
  const auto window = XWindowOf(hwnd);
  if (!window) return nullptr;
  return AsDc(Track(new DeviceContext{window, nullptr}));
}

int ReleaseDC(HWND, HDC dc) {
  auto* context = Find<DeviceContext>(dc);
  if (!context || !context->window || !Forget<DeviceContext>(dc)) return 0;
  delete context;
  return 1;
}

HDC CreateCompatibleDC(HDC) { return AsDc(Track(new DeviceContext{std::nullopt, StockBitmap()})); }

BOOL DeleteDC(HDC dc) {
  auto* context = Find<DeviceContext>(dc);
  if (!context || context->window || !Forget<DeviceContext>(dc)) return FALSE;
  delete context;
  return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS) return nullptr;
  const auto& header = info->bmiHeader;
  if (header.biBitCount != kBitsPerPixel || header.biCompression != BI_RGB || header.biWidth <= 0 ||
      header.biHeight == 0)
    return nullptr;
  const int rows = std::abs(header.biHeight);
  auto* dib = new DibSection{header.biWidth, header.biHeight,
                             std::vector<BYTE>(static_cast<size_t>(header.biWidth) * rows * kBytesPerPixel, 0)};
  if (bits) *bits = dib->pixels.data();
  return AsObject(Track(dib));
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  auto* context = Find<DeviceContext>(dc);
  auto* dib = Find<DibSection>(object);
  if (!context || context->window || !dib) return nullptr;
  DibSection* previous = context->selected;
  context->selected = dib;
  return AsObject(previous);
}

BOOL DeleteObject(HGDIOBJ object) {
  auto* dib = Find<DibSection>(object);
  if (!dib || dib == StockBitmap() || !Forget<DibSection>(object)) return FALSE;
  delete dib;
  return TRUE;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  auto* target = Find<DeviceContext>(destination);
  auto* from = Find<DeviceContext>(source);
  if (!target || !from || !target->selected || !from->window || (rop & ~CAPTUREBLT) != SRCCOPY) return FALSE;
  DibSection& dib = *target->selected;
  const int rows = std::abs(dib.height);
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > dib.width || y + height > rows) return FALSE;
  const int stride = dib.width * kBytesPerPixel;
  std::vector<BYTE> copy(static_cast<size_t>(width) * height * kBytesPerPixel);
  if (!CopyXWindowArea(*from->window, sourceX, sourceY, width, height, copy.data(), width * kBytesPerPixel))
    return FALSE;
  for (int row = 0; row < height; ++row) {
    const int top = y + row;
    const int stored = dib.height > 0 ? rows - 1 - top : top;  // bottom-up sections store the last row first
    std::memcpy(dib.pixels.data() + static_cast<size_t>(stored) * stride + static_cast<size_t>(x) * kBytesPerPixel,
                copy.data() + static_cast<size_t>(row) * width * kBytesPerPixel,
                static_cast<size_t>(width) * kBytesPerPixel);
  }
  return TRUE;
}

bool GetDibLayout(HBITMAP bitmap, DibLayout* layout) {
  auto* dib = Find<DibSection>(bitmap);
  if (!dib || !layout) return false;
  *layout = DibLayout{dib->width, dib->height, dib->pixels.data()};
  return true;
}
