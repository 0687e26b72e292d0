#pragma once
// The GDI subset for copying screen pixels into memory bitmaps, with Win32's names. A window's
// device context reads that window's pixels (the desktop's: the whole root window); a memory
// context holds one selected DIB section. Only 32-bit BI_RGB DIB sections exist; BitBlt copies
// from a window context into a memory context with SRCCOPY (CAPTUREBLT is accepted: X has no
// separate layered windows, everything shown is in the root window's pixels).
// Threading: a device context belongs to one thread at a time; the functions may run on any thread.
#include "platform/win32/core/types.h"

struct HDC__;
using HDC = HDC__*;
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
using HBITMAP = HGDIOBJ;
using HPALETTE = HGDIOBJ;

inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD CAPTUREBLT = 0x40000000;

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // positive: bottom row first
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// Null names the desktop. Null when the window is no X window.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// Memory contexts take DIB sections; returns the previously selected one (at first a 1x1 stock bitmap).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);

// A DIB section's layout (for the imaging layer's bitmaps). False for an unknown object.
struct DibLayout {
  int width;
  int height;  // as created: positive for bottom-up
  const BYTE* bits;
};
bool GetDibLayout(HBITMAP bitmap, DibLayout* layout);
