#pragma once
// Pictures of text too large for the toolkit's glyph cache. Letters larger than that are filled as
// outlines on every paint: at the keystroke display's largest fonts one line of them is most of the
// interface thread's work, repainted at every step of a fade. Such text is drawn once, at full
// strength on a clear picture the size of its box, and the picture is drawn again while the text,
// its font, colour and box stay the same; the painter's opacity then applies to the picture as it
// would have to the letters.
//
// Threading: one cache per thread.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace SOUI {

// Whether text in `font` on `painter` is filled as outlines each time and can be drawn as a picture
// instead: letters sized in pixels, at least the toolkit's largest cached glyph size, drawn
// unscaled and unrotated at whole pixels, blended over what is there.
bool DrawsTextAsPicture(const QPainter& painter, const QFont& font);

// The picture of `text` drawn in `font` and `color` with Qt `flags` in a box of `size` at the
// origin, clipped to the box, at the painter's device pixel ratio. Kept for the next call with the
// same arguments; a few pictures are kept, the least recently used going first.
const QImage& OutlineTextPicture(const QString& text, const QFont& font, const QColor& color, int flags,
                                 const QSize& size, qreal devicePixelRatio);

}  // namespace SOUI
