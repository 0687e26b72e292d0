#include "foundation/screen/CScreenCapture.h"

#include <algorithm>

#include "foundation/screen/image_files.h"
#include "platform/win32/monitors/monitors.h"
#include "platform/win32/process/window_functions.h"

namespace {

constexpr long kSaveQuality = 100;
constexpr DWORD kBitmapHeaderSize = 40;
constexpr WORD kBitsPerPixel = 32;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

BOOL AddMonitor(HMONITOR, HDC, LPRECT monitor, LPARAM data) {
  auto* all = reinterpret_cast<RECT*>(data);
  all->left = std::min(all->left, monitor->left);
  all->top = std::min(all->top, monitor->top);
  all->right = std::max(all->right, monitor->right);
  all->bottom = std::max(all->bottom, monitor->bottom);
  return TRUE;
}

}  // namespace

CScreenCapture::~CScreenCapture() { Release(); }

RECT CScreenCapture::GetTargetRect(HWND window) {
  RECT rect{0, 0, 0, 0};
  if (window) GetWindowRect(window, &rect);
  else EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

void CScreenCapture::SetTarget(HWND window) {
  const RECT target = GetTargetRect(window);
  const RECT capture{0, 0, Width(target), Height(target)};
  if (window == window_ && SameRect(target, targetRect_) && SameRect(capture, captureRect_)) return;
  Release();
  Create(window, capture.left, capture.top, capture.right, capture.bottom);
}

void CScreenCapture::Prepare(HWND window, LONG left, LONG top, LONG right, LONG bottom) {
  const RECT target = GetTargetRect(window);
  const RECT capture{left, top, right, bottom};
  if (memoryDc_ && window == window_ && SameRect(target, targetRect_)) {
    if (SameRect(capture, captureRect_)) return;
    if (Width(capture) == Width(captureRect_) && Height(capture) == Height(captureRect_)) {
      captureRect_ = capture;  // the memory bitmap fits the moved rectangle as it is
      return;
    }
  }
  Release();
  Create(window, left, top, right, bottom);
}

void CScreenCapture::Create(HWND window, LONG left, LONG top, LONG right, LONG bottom) {
  window_ = window;
  targetRect_ = GetTargetRect(window);
  captureRect_ = RECT{left, top, right, bottom};
  HDC screen = GetDC(window);
  if (!screen) return;
  memoryDc_ = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = kBitmapHeaderSize;
  info.bmiHeader.biWidth = right - left;
  info.bmiHeader.biHeight = bottom - top;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = kBitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;
  dib_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  if (dib_) previous_ = SelectObject(memoryDc_, dib_);
  ReleaseDC(window, screen);
}

void CScreenCapture::Release() {
  if (!memoryDc_) return;
  if (previous_) SelectObject(memoryDc_, previous_);
  DeleteDC(memoryDc_);
  if (dib_) DeleteObject(dib_);
  memoryDc_ = nullptr;
  dib_ = nullptr;
  bits_ = nullptr;
  previous_ = nullptr;
  window_ = nullptr;
  targetRect_ = RECT{};
}

bool CScreenCapture::CopyPixels(DWORD rop) {
  Prepare(window_, captureRect_.left, captureRect_.top, captureRect_.right, captureRect_.bottom);
  if (!memoryDc_ || !dib_) return false;
  HDC screen = GetDC(window_);
  if (!screen) return false;
  const BOOL copied = BitBlt(memoryDc_, 0, 0, Width(captureRect_), Height(captureRect_), screen, captureRect_.left,
                             captureRect_.top, rop);
  ReleaseDC(window_, screen);
  return copied;
}

GpBitmap* CScreenCapture::Capture() {
  if (!CopyPixels(SRCCOPY | CAPTUREBLT)) return nullptr;
  GpBitmap* section = nullptr;
  if (GdipCreateBitmapFromHBITMAP(dib_, nullptr, &section) != Gdiplus::Ok) return nullptr;
  Gdiplus::PixelFormat format = PixelFormat32bppRGB;
  GdipGetImagePixelFormat(section, &format);
  GpBitmap* copy = nullptr;
  if (GdipCloneBitmapAreaI(0, 0, Width(captureRect_), Height(captureRect_), format, section, &copy) != Gdiplus::Ok)
    copy = nullptr;
  GdipDisposeImage(section);
  return copy;
}

bool CScreenCapture::SaveToFile(const std::wstring& path) {
  if (!CopyPixels(SRCCOPY)) return false;
  GpBitmap* section = nullptr;
  if (GdipCreateBitmapFromHBITMAP(dib_, nullptr, &section) != Gdiplus::Ok) return false;
  const bool saved = SaveBitmapToFile(path, section, kSaveQuality);
  GdipDisposeImage(section);
  return saved;
}
