#include "platform/kit/render/render_objects.h"

#include <QFontMetrics>

#include <algorithm>
#include <tuple>

#include "platform/fonts/font_faces.h"

namespace SOUI {

IBitmap::IBitmap(QImage image) : image_(std::move(image)) {
  if (image_.format() != QImage::Format_ARGB32_Premultiplied && !image_.isNull())
    image_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool FontDesc::operator<(const FontDesc& o) const {
  return std::tie(face, size, bold, italic, underline, strike, weight, width) <
         std::tie(o.face, o.size, o.bold, o.italic, o.underline, o.strike, o.weight, o.width);
}

IFont::IFont(const FontDesc& desc, int scale) : desc_(desc), scale_(scale) {
  // A face cut to a font record's length would otherwise fall back to some other font.
  font_.setFamily(QString::fromStdWString(ResolveStoredFace(desc.face)));
  font_.setPixelSize(std::max(1, (desc.size * scale + 50) / 100));
  font_.setBold(desc.bold);
  font_.setItalic(desc.italic);
  font_.setUnderline(desc.underline);
  font_.setStrikeOut(desc.strike);
  if (desc.weight > 0) font_.setWeight(static_cast<QFont::Weight>(std::clamp(desc.weight, 1, 1000)));
  if (desc.width > 0) {
    // Qt sets a width only as a stretch of the face's own average width.
    const int natural = QFontMetrics(font_).averageCharWidth();
    const int width = (desc.width * scale + 50) / 100;
    if (natural > 0) font_.setStretch(std::clamp(width * 100 / natural, 1, 4000));
  }
}

namespace {

QPainterPath Combine(const QPainterPath& a, const QPainterPath& b, int op) {
  switch (op) {
    case RGN_AND: return a.intersected(b);
    case RGN_OR: return a.united(b);
    case RGN_XOR: return a.united(b).subtracted(a.intersected(b));
    case RGN_DIFF: return a.subtracted(b);
    default: return b;
  }
}

QRectF ToRectF(const RECT& rc) { return QRectF(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top); }

}  // namespace

void IRegion::CombineRect(const RECT& rc, int op) {
  QPainterPath p;
  p.addRect(ToRectF(rc));
  path_ = Combine(path_, p, op);
}

void IRegion::CombineRoundRect(const RECT& rc, POINT corner, int op) {
  QPainterPath p;
  p.addRoundedRect(ToRectF(rc), corner.x, corner.y);
  path_ = Combine(path_, p, op);
}

void IRegion::CombinePath(const QPainterPath& p, int op) { path_ = Combine(path_, p, op); }

bool IRegion::PtInRegion(POINT pt) const { return path_.contains(QPointF(pt.x + 0.5, pt.y + 0.5)); }

CRect IRegion::GetRgnBox() const {
  QRect r = path_.boundingRect().toAlignedRect();
  return CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

void IPath::addRect(const RECT& rc) { path_.addRect(ToRectF(rc)); }
void IPath::addRoundRect(const RECT& rc, float rx, float ry) { path_.addRoundedRect(ToRectF(rc), rx, ry); }
void IPath::addOval(const RECT& rc) { path_.addEllipse(ToRectF(rc)); }

void IPath::addPoly(const POINT* points, int count, bool close) {
  if (!points || count <= 0) return;
  path_.moveTo(points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) path_.lineTo(points[i].x, points[i].y);
  if (close) path_.closeSubpath();
}

}  // namespace SOUI
