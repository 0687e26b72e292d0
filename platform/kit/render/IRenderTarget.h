#pragma once
// The one painter every control draws through, over a QPainter on a widget or an image.
// Coordinates are those of the host window's client area.
//
// Threading: user-interface thread (or the thread that owns the image drawn on).
#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/render/kit_color.h"
#include "platform/kit/render/render_objects.h"

namespace SOUI {

// Text format flags (the Win32 DrawText flags).
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x40000;

// How a bitmap fills a larger rectangle; the high word is the filter level (0 none, 1–3 smooth).
enum ExpandMode : UINT { EM_NULL = 0, EM_STRETCH = 1, EM_TILE = 2 };
inline constexpr UINT kHigh_FilterLevel = 3;
inline constexpr UINT MakeExpandMode(UINT mode, UINT filter) { return mode | (filter << 16); }

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
// A solid pen whose stroke stays inside the figure it outlines (rectangles and ellipses); wide
// lines of it have round ends and joins.
inline constexpr int PS_INSIDEFRAME = 6;

// The raster operation of BitBlt: the source replaces the destination, alpha included.
inline constexpr DWORD SRCCOPY = 0x00CC0020;

class IRenderTarget {
 public:
  // Draws on `device`; the painter is made here and ends with the target.
  explicit IRenderTarget(QPaintDevice* device);
  // Draws through a painter owned by the caller.
  explicit IRenderTarget(QPainter* painter);
  // Draws on a memory image of its own (transparent at first), for measuring and off-screen work.
  IRenderTarget(int width, int height);
  // Draws on the bitmap's pixels (the bitmap is selected into the target and kept while it draws).
  explicit IRenderTarget(CAutoRefPtr<IBitmap> bitmap);
  ~IRenderTarget();
  IRenderTarget(const IRenderTarget&) = delete;
  IRenderTarget& operator=(const IRenderTarget&) = delete;

  QPainter* Painter() { return painter_; }
  // The memory image of a target made with a size or over a bitmap (null otherwise).
  const QImage* GetImage() const { return surface_; }
  // The bitmap selected into the target (null unless it was made over one).
  IBitmap* GetCurrentBitmap() const { return bitmap_.get(); }
  // Moves the origin of what is drawn afterwards by (dx, dy).
  void OffsetViewportOrg(int dx, int dy);

  void FillSolidRect(const RECT& rc, COLORREF cr);
  // Replaces the pixels (alpha included) instead of blending.
  void ClearRect(const RECT& rc, COLORREF cr);
  void FillRoundRect(const RECT& rc, POINT corner, COLORREF cr);
  void DrawRectangle(const RECT& rc, COLORREF cr, int width = 1, int style = PS_SOLID);
  void DrawRoundRect(const RECT& rc, POINT corner, COLORREF cr, int width = 1);
  // A polyline; one whose points all coincide draws nothing.
  void DrawLines(const std::vector<POINT>& points, COLORREF cr, int width = 1, int style = PS_SOLID);
  // The outline of the ellipse inscribed in the rectangle.
  void DrawEllipse(const RECT& rc, COLORREF cr, int width = 1, int style = PS_SOLID);
  void DrawPath(const IPath* path, COLORREF cr, int width = 1, int style = PS_SOLID);
  // An antialiased line `width` wide ending in a filled arrow head whose tip is `to`: the head is
  // `capLength` × width long and `capWidth` × width wide at its base. Nothing for a line of no
  // length (it has no direction).
  void DrawArrowLine(POINT from, POINT to, COLORREF cr, float width, float capLength, float capWidth);
  // Copies the source target's memory image from (xSrc, ySrc) over `rcDest` (SRCCOPY replaces the
  // pixels); false when the source draws on no memory image or the operation is another.
  bool BitBlt(const RECT& rcDest, const IRenderTarget* src, int xSrc, int ySrc, DWORD rop = SRCCOPY);
  void DrawFocusRect(const RECT& rc);

  // Clip stack; each Push is undone by one PopClip. `op` combines with the current clip.
  void PushClipRect(const RECT& rc, int op = RGN_AND);
  void PushClipRegion(const IRegion* rgn, int op = RGN_AND);
  void PushClipPath(const IPath* path, int op = RGN_AND);
  void PopClip();
  CRect GetClipBox() const;

  IFont* SelectFont(IFont* font);  // returns the previous font
  IFont* CurrentFont() const { return font_; }
  COLORREF SetTextColor(COLORREF cr);  // returns the previous colour
  COLORREF GetTextColor() const { return textColor_; }

  // With DT_CALCRECT the text is not drawn: rc gets the text's extent (left/top kept).
  void DrawText(const std::wstring& text, RECT* rc, UINT format, BYTE alpha = 0xFF);
  CSize MeasureText(const std::wstring& text);

  void DrawBitmap(const RECT& rcDest, const IBitmap* bmp, int xSrc, int ySrc, BYTE alpha = 0xFF);
  void DrawBitmapEx(const RECT& rcDest, const IBitmap* bmp, const RECT& rcSrc, UINT expandMode, BYTE alpha = 0xFF);
  // Nine-grid: the margins of rcSrc stay unscaled, the middle parts expand by the mode.
  void DrawBitmap9Patch(const RECT& rcDest, const IBitmap* bmp, const RECT& rcSrc, const RECT& margin,
                        UINT expandMode, BYTE alpha = 0xFF);
  // An icon at its own size (the DI_NORMAL drawing of an icon bitmap).
  void DrawIconEx(int x, int y, const IBitmap* icon, int cx = 0, int cy = 0);

 private:
  std::unique_ptr<QImage> image_;
  CAutoRefPtr<IBitmap> bitmap_;
  QImage* surface_ = nullptr;  // the memory image drawn on, own or the bitmap's
  std::unique_ptr<QPainter> owned_;
  QPainter* painter_;
  std::vector<QPainterPath> clips_;  // the clip in force before each push
  std::vector<bool> clipWasOn_;
  CAutoRefPtr<IFont> font_;
  COLORREF textColor_ = RGBA(0, 0, 0, 255);

  void PushClip(const QPainterPath& path, int op);
};

}  // namespace SOUI
