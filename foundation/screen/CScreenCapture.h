#pragma once
// Copies a window's or the whole desktop's pixels into a memory bitmap (for screenshots and the
// magnifier). The memory bitmap is kept between captures of the same size. No lock: one thread
// at a time (the process-wide object is used on the user-interface thread).
#include <string>

#include "platform/imaging/gdiplus.h"

class CScreenCapture {
 public:
  CScreenCapture() = default;
  ~CScreenCapture();
  CScreenCapture(const CScreenCapture&) = delete;
  CScreenCapture& operator=(const CScreenCapture&) = delete;

  // Null targets the whole desktop; the capture rectangle becomes the whole target.
  void SetTarget(HWND window);
  // The capture rectangle is in the target's own coordinates (the desktop's: screen coordinates).
  void Prepare(HWND window, LONG left, LONG top, LONG right, LONG bottom);
  void Create(HWND window, LONG left, LONG top, LONG right, LONG bottom);
  // A new bitmap owned by the caller (dispose with GdipDisposeImage), or null.
  GpBitmap* Capture();
  // Saves a capture with the encoder of the file's extension at quality 100; false when nothing
  // was written.
  bool SaveToFile(const std::wstring& path);
  void Release();
  // The window's rectangle, or for the desktop the union of all monitors (which contains 0,0).
  static RECT GetTargetRect(HWND window);

 private:
  // Copies the capture rectangle into the memory bitmap.
  bool CopyPixels(DWORD rop);

  HWND window_ = nullptr;
  RECT targetRect_{};
  RECT captureRect_{};
  HDC memoryDc_ = nullptr;
  void* bits_ = nullptr;
  HBITMAP dib_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};
