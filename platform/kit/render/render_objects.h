#pragma once
// The drawing objects of the render target: bitmaps (32-bit premultiplied), fonts, regions and
// paths. Each is reference counted.
//
// Threading: a bitmap may be made on any thread; drawing happens on the user-interface thread.
#include <QFont>
#include <QImage>
#include <QPainterPath>

#include "platform/kit/core/kit_types.h"
#include "platform/kit/render/SRefObj.h"

namespace SOUI {

class IBitmap : public IObjRef {
 public:
  explicit IBitmap(QImage image);
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  CSize Size() const { return CSize(Width(), Height()); }
  const QImage& Image() const { return image_; }
  QImage& MutableImage() { return image_; }
  // The premultiplied BGRA pixels, rows of Width() × 4 bytes, top row first.
  const void* GetPixelBits() const { return image_.constBits(); }

 private:
  QImage image_;
};

// Font facts as a style gives them; sizes in pixels at scale 100.
struct FontDesc {
  std::wstring face;
  int size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int weight = 0;  // 100–900 as CSS counts; 0 follows `bold`
  int width = 0;   // the average character width in pixels at scale 100; 0 keeps the face's own
  bool operator<(const FontDesc& o) const;
};

class IFont : public IObjRef {
 public:
  IFont(const FontDesc& desc, int scale);
  const QFont& Font() const { return font_; }
  const FontDesc& Desc() const { return desc_; }
  int Scale() const { return scale_; }

 private:
  FontDesc desc_;
  int scale_;
  QFont font_;
};

enum RgnOp { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

class IRegion : public IObjRef {
 public:
  void CombineRect(const RECT& rc, int op);
  void CombineRoundRect(const RECT& rc, POINT corner, int op);
  void CombinePath(const QPainterPath& p, int op);
  bool PtInRegion(POINT pt) const;
  CRect GetRgnBox() const;
  bool IsEmpty() const { return path_.isEmpty(); }
  const QPainterPath& Path() const { return path_; }

 private:
  QPainterPath path_;
};

class IPath : public IObjRef {
 public:
  void addRect(const RECT& rc);
  void addRoundRect(const RECT& rc, float rx, float ry);
  void addOval(const RECT& rc);
  // The points joined in order, as one figure; closed back to the first with `close`.
  void addPoly(const POINT* points, int count, bool close);
  void reset() { path_.clear(); }
  const QPainterPath& Path() const { return path_; }

 private:
  QPainterPath path_;
};

}  // namespace SOUI
