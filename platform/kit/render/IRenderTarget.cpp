#include "platform/kit/render/IRenderTarget.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "platform/kit/render/outline_text_cache.h"

namespace SOUI {
namespace {

QRect ToQRect(const RECT& rc) { return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top); }

QPen MakePen(COLORREF cr, int width, int style) {
  QPen pen(ToQColor(cr));
  pen.setWidth(width);
  pen.setStyle(style == PS_DASH ? Qt::DashLine : style == PS_DOT ? Qt::DotLine : Qt::SolidLine);
  if (style == PS_INSIDEFRAME) {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  return pen;
}

// The figure of a rectangle shrunk so that a stroke `width` wide along it stays inside.
QRectF InsideFrame(const RECT& rc, int width) {
  return QRectF(rc.left + width / 2.0, rc.top + width / 2.0, rc.right - rc.left - width, rc.bottom - rc.top - width);
}

int QtAlignment(UINT format) {
  int flags = 0;
  if (format & DT_CENTER) flags |= Qt::AlignHCenter;
  else if (format & DT_RIGHT) flags |= Qt::AlignRight;
  else flags |= Qt::AlignLeft;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) flags |= Qt::AlignVCenter;
    else if (format & DT_BOTTOM) flags |= Qt::AlignBottom;
    else flags |= Qt::AlignTop;
  } else {
    flags |= Qt::AlignTop;
  }
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
  return flags;
}

}  // namespace

IRenderTarget::IRenderTarget(QPaintDevice* device) : owned_(std::make_unique<QPainter>(device)), painter_(owned_.get()) {}

IRenderTarget::IRenderTarget(QPainter* painter) : painter_(painter) {}

static std::unique_ptr<QImage> TransparentImage(int width, int height) {
  auto img = std::make_unique<QImage>(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
  img->fill(Qt::transparent);
  return img;
}

IRenderTarget::IRenderTarget(int width, int height)
    : image_(TransparentImage(width, height)),
      surface_(image_.get()),
      owned_(std::make_unique<QPainter>(surface_)),
      painter_(owned_.get()) {}

IRenderTarget::IRenderTarget(CAutoRefPtr<IBitmap> bitmap)
    : bitmap_(std::move(bitmap)),
      surface_(&bitmap_->MutableImage()),
      owned_(std::make_unique<QPainter>(surface_)),
      painter_(owned_.get()) {}

IRenderTarget::~IRenderTarget() = default;

void IRenderTarget::FillSolidRect(const RECT& rc, COLORREF cr) { painter_->fillRect(ToQRect(rc), ToQColor(cr)); }

void IRenderTarget::ClearRect(const RECT& rc, COLORREF cr) {
  QPainter::CompositionMode old = painter_->compositionMode();
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  painter_->fillRect(ToQRect(rc), ToQColor(cr));
  painter_->setCompositionMode(old);
}

void IRenderTarget::FillRoundRect(const RECT& rc, POINT corner, COLORREF cr) {
  painter_->save();
  painter_->setRenderHint(QPainter::Antialiasing);
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(ToQColor(cr));
  painter_->drawRoundedRect(ToQRect(rc), corner.x, corner.y);
  painter_->restore();
}

void IRenderTarget::DrawRectangle(const RECT& rc, COLORREF cr, int width, int style) {
  painter_->save();
  QPen pen = MakePen(cr, width, style);
  if (style == PS_INSIDEFRAME) pen.setJoinStyle(Qt::MiterJoin);  // full corners, not cut or rounded
  painter_->setPen(pen);
  painter_->setBrush(Qt::NoBrush);
  // The outline lies inside the rectangle, as a Win32 pen of that width does.
  painter_->drawRect(InsideFrame(rc, width));
  painter_->restore();
}

void IRenderTarget::DrawEllipse(const RECT& rc, COLORREF cr, int width, int style) {
  painter_->save();
  painter_->setPen(MakePen(cr, width, style));
  painter_->setBrush(Qt::NoBrush);
  painter_->drawEllipse(InsideFrame(rc, width));
  painter_->restore();
}

void IRenderTarget::DrawPath(const IPath* path, COLORREF cr, int width, int style) {
  if (!path || path->Path().isEmpty()) return;
  painter_->save();
  painter_->setPen(MakePen(cr, width, style));
  painter_->setBrush(Qt::NoBrush);
  painter_->drawPath(path->Path());
  painter_->restore();
}

void IRenderTarget::DrawArrowLine(POINT from, POINT to, COLORREF cr, float width, float capLength, float capWidth) {
  const QPointF tip(to.x, to.y);
  const QPointF along = tip - QPointF(from.x, from.y);
  const qreal length = std::hypot(along.x(), along.y());
  if (length <= 0 || width <= 0) return;
  const QPointF unit = along / length;
  const QPointF normal(-unit.y(), unit.x());
  const QPointF base = tip - unit * (capLength * width);
  const QPointF half = normal * (capWidth * width / 2);
  painter_->save();
  painter_->setRenderHint(QPainter::Antialiasing);
  // The shaft stops where the head begins, so its flat end never shows past the tip.
  if (length > capLength * width) {
    QPen pen(ToQColor(cr));
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    painter_->setPen(pen);
    painter_->drawLine(QPointF(from.x, from.y), base);
  }
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(ToQColor(cr));
  const QPointF head[3] = {tip, base + half, base - half};
  painter_->drawPolygon(head, 3);
  painter_->restore();
}

bool IRenderTarget::BitBlt(const RECT& rcDest, const IRenderTarget* src, int xSrc, int ySrc, DWORD rop) {
  if (!src || !src->surface_ || rop != SRCCOPY) return false;
  QRect dest = ToQRect(rcDest);
  painter_->save();
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  painter_->drawImage(dest.topLeft(), *src->surface_, QRect(xSrc, ySrc, dest.width(), dest.height()));
  painter_->restore();
  return true;
}

void IRenderTarget::OffsetViewportOrg(int dx, int dy) { painter_->translate(dx, dy); }

void IRenderTarget::DrawRoundRect(const RECT& rc, POINT corner, COLORREF cr, int width) {
  painter_->save();
  painter_->setRenderHint(QPainter::Antialiasing);
  painter_->setPen(MakePen(cr, width, PS_SOLID));
  painter_->setBrush(Qt::NoBrush);
  painter_->drawRoundedRect(QRectF(rc.left + width / 2.0, rc.top + width / 2.0, rc.right - rc.left - width,
                                   rc.bottom - rc.top - width),
                            corner.x, corner.y);
  painter_->restore();
}

void IRenderTarget::DrawLines(const std::vector<POINT>& points, COLORREF cr, int width, int style) {
  if (points.size() < 2) return;
  // Qt would draw a dot for a line of no length; Win32 draws nothing.
  if (std::all_of(points.begin(), points.end(),
                  [&](const POINT& p) { return p.x == points[0].x && p.y == points[0].y; }))
    return;
  painter_->save();
  painter_->setPen(MakePen(cr, width, style));
  std::vector<QPoint> pts;
  for (const POINT& p : points) pts.emplace_back(p.x, p.y);
  painter_->drawPolyline(pts.data(), static_cast<int>(pts.size()));
  painter_->restore();
}

void IRenderTarget::DrawFocusRect(const RECT& rc) { DrawRectangle(rc, RGBA(0, 0, 0, 255), 1, PS_DOT); }

void IRenderTarget::PushClip(const QPainterPath& path, int op) {
  clipWasOn_.push_back(painter_->hasClipping());
  clips_.push_back(painter_->clipPath());
  QPainterPath current = painter_->hasClipping() ? painter_->clipPath() : QPainterPath();
  QPainterPath next;
  if (!painter_->hasClipping() || op == RGN_COPY) {
    next = path;
  } else if (op == RGN_OR) {
    next = current.united(path);
  } else if (op == RGN_DIFF) {
    next = current.subtracted(path);
  } else if (op == RGN_XOR) {
    next = current.united(path).subtracted(current.intersected(path));
  } else {
    next = current.intersected(path);
  }
  painter_->setClipPath(next);
}

void IRenderTarget::PushClipRect(const RECT& rc, int op) {
  QPainterPath p;
  p.addRect(QRectF(ToQRect(rc)));
  PushClip(p, op);
}

void IRenderTarget::PushClipRegion(const IRegion* rgn, int op) { PushClip(rgn ? rgn->Path() : QPainterPath(), op); }

void IRenderTarget::PushClipPath(const IPath* path, int op) { PushClip(path ? path->Path() : QPainterPath(), op); }

void IRenderTarget::PopClip() {
  if (clips_.empty()) return;
  QPainterPath previous = clips_.back();
  bool wasOn = clipWasOn_.back();
  clips_.pop_back();
  clipWasOn_.pop_back();
  if (wasOn) painter_->setClipPath(previous);
  else painter_->setClipping(false);
}

CRect IRenderTarget::GetClipBox() const {
  QRect r;
  if (painter_->hasClipping()) r = painter_->clipBoundingRect().toAlignedRect();
  else if (painter_->device()) r = QRect(0, 0, painter_->device()->width(), painter_->device()->height());
  return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

IFont* IRenderTarget::SelectFont(IFont* font) {
  IFont* old = font_.get();
  if (old) old->AddRef();  // the caller receives a live pointer to put back
  font_ = font;
  if (font) painter_->setFont(font->Font());
  if (old) old->Release();
  return old;
}

COLORREF IRenderTarget::SetTextColor(COLORREF cr) { return std::exchange(textColor_, cr); }

void IRenderTarget::DrawText(const std::wstring& text, RECT* rc, UINT format, BYTE alpha) {
  QString s = QString::fromStdWString(text);
  if (format & DT_SINGLELINE) s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QFont& f = painter_->font();
  QFontMetrics fm(f);
  QRect box = ToQRect(*rc);
  if (format & DT_CALCRECT) {
    QRect need;
    if (s.isEmpty()) need = QRect(0, 0, 0, 0);
    else if (format & DT_SINGLELINE) need = QRect(0, 0, fm.horizontalAdvance(s), fm.height());
    else need = fm.boundingRect(QRect(0, 0, (format & DT_WORDBREAK) ? box.width() : 100000, 100000),
                                QtAlignment(format) & ~Qt::AlignVertical_Mask, s);
    rc->right = rc->left + need.width();
    rc->bottom = rc->top + need.height();
    return;
  }
  if (s.isEmpty()) return;
  if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    if (format & DT_SINGLELINE || !(format & DT_WORDBREAK)) s = fm.elidedText(s, Qt::ElideRight, box.width());
  }
  QColor c = ToQColor(textColor_);
  c.setAlpha(c.alpha() * alpha / 255);
  if (!(format & DT_NOCLIP) && DrawsTextAsPicture(*painter_, f)) {
    painter_->drawImage(box.topLeft(), OutlineTextPicture(s, f, c, QtAlignment(format), box.size(),
                                                          painter_->device()->devicePixelRatio()));
    return;
  }
  painter_->save();
  painter_->setPen(c);
  if (!(format & DT_NOCLIP)) {
    QPainterPath p;
    p.addRect(QRectF(box));
    painter_->setClipPath(p, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  painter_->drawText(box, QtAlignment(format), s);
  painter_->restore();
}

CSize IRenderTarget::MeasureText(const std::wstring& text) {
  QFontMetrics fm(painter_->font());
  QString s = QString::fromStdWString(text);
  return CSize(fm.horizontalAdvance(s), fm.height());
}

void IRenderTarget::DrawBitmap(const RECT& rcDest, const IBitmap* bmp, int xSrc, int ySrc, BYTE alpha) {
  if (!bmp) return;
  CRect dest(rcDest);
  DrawBitmapEx(rcDest, bmp, CRect(xSrc, ySrc, xSrc + dest.Width(), ySrc + dest.Height()), EM_NULL, alpha);
}

void IRenderTarget::DrawBitmapEx(const RECT& rcDest, const IBitmap* bmp, const RECT& rcSrc, UINT expandMode,
                                 BYTE alpha) {
  if (!bmp || bmp->Image().isNull()) return;
  QRect dest = ToQRect(rcDest);
  QRect src = ToQRect(rcSrc);
  if (dest.isEmpty() || src.isEmpty()) return;
  painter_->save();
  painter_->setOpacity(alpha / 255.0);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, (expandMode >> 16) != 0);
  switch (expandMode & 0xFFFF) {
    case EM_STRETCH:
      painter_->drawImage(dest, bmp->Image(), src);
      break;
    case EM_TILE: {
      QPainterPath clip;
      clip.addRect(QRectF(dest));
      painter_->setClipPath(clip, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
      for (int y = dest.top(); y <= dest.bottom(); y += src.height())
        for (int x = dest.left(); x <= dest.right(); x += src.width())
          painter_->drawImage(QPoint(x, y), bmp->Image(), src);
      break;
    }
    default: {
      QRect part(src.topLeft(), QSize(std::min(src.width(), dest.width()), std::min(src.height(), dest.height())));
      painter_->drawImage(dest.topLeft(), bmp->Image(), part);
      break;
    }
  }
  painter_->restore();
}

void IRenderTarget::DrawBitmap9Patch(const RECT& rcDest, const IBitmap* bmp, const RECT& rcSrc, const RECT& m,
                                     UINT expandMode, BYTE alpha) {
  if (!bmp) return;
  const int xs[4] = {rcSrc.left, rcSrc.left + m.left, rcSrc.right - m.right, rcSrc.right};
  const int ys[4] = {rcSrc.top, rcSrc.top + m.top, rcSrc.bottom - m.bottom, rcSrc.bottom};
  const int xd[4] = {rcDest.left, rcDest.left + m.left, rcDest.right - m.right, rcDest.right};
  const int yd[4] = {rcDest.top, rcDest.top + m.top, rcDest.bottom - m.bottom, rcDest.bottom};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      CRect s(xs[col], ys[row], xs[col + 1], ys[row + 1]);
      CRect d(xd[col], yd[row], xd[col + 1], yd[row + 1]);
      if (s.IsRectEmpty() || d.IsRectEmpty()) continue;
      // Corners keep their size; edges and the middle expand.
      UINT mode = (row == 1 || col == 1) ? expandMode : EM_STRETCH;
      DrawBitmapEx(d, bmp, s, mode, alpha);
    }
  }
}

void IRenderTarget::DrawIconEx(int x, int y, const IBitmap* icon, int cx, int cy) {
  if (!icon) return;
  int w = cx > 0 ? cx : icon->Width();
  int h = cy > 0 ? cy : icon->Height();
  DrawBitmapEx(CRect(x, y, x + w, y + h), icon, CRect(0, 0, icon->Width(), icon->Height()), MakeExpandMode(EM_STRETCH, kHigh_FilterLevel));
}

}  // namespace SOUI
