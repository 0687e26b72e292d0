#pragma once
// For tests of a window's look: its grab once the screen has settled, and the texts of its
// controls that do not fit the room their control gives them (a label, button, check box, radio
// or drop-down list narrower than its text, a text wrapped past its height, or a control with a
// text running past its parent's edge), each as "name: text (needed > room)". Names drawn with
// "…" when cut ("dotted") count as fitting; hidden controls and edit boxes (whose text scrolls)
// are left out. An open drop-down is looked at apart (CutDropDownItems): the controls' walk does not
// reach its window. And, from the screen itself, whether a text is drawn whole (InkOf).
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>

#include "platform/kit/controls/combo/SComboBase.h"
#include "platform/kit/controls/combo/SDropDownWnd.h"
#include "platform/kit/controls/list/SListBox.h"
#include "platform/kit/host/SNativeWnd.h"
#include "platform/kit/window/SWindow.h"
#include "tests/support/screen_grab.h"

namespace ui_test {

// The window's rectangle on the screen, in root coordinates, less `shadow` on every side (the
// see-through edge a drawn shadow leaves, which shows what lies behind).
inline RECT ScreenRect(SOUI::SNativeWnd& wnd, int shadow = 0) {
  const QRect r = wnd.GetNativeWidget()->frameGeometry();
  return RECT{r.left() + shadow, r.top() + shadow, r.right() + 1 - shadow, r.bottom() + 1 - shadow};
}

// The screen in `rect` once two grabs 100 ms apart agree (within five seconds), the loop running
// meanwhile so that the windows draw.
inline QImage SettledGrab(const RECT& rect) {
  QImage before = GrabScreen(rect), now;
  for (int i = 0; i < 50; ++i, before = now) {
    QTest::qWait(100);
    now = GrabScreen(rect);
    if (now == before) break;
  }
  return now;
}

inline void CollectCutTexts(SOUI::SWindow* wnd, QStringList& cut) {
  if (!wnd->IsVisible(TRUE)) return;
  for (int i = 0; i < wnd->GetChildrenCount(); ++i) CollectCutTexts(wnd->GetChild(i), cut);
  // A drop-down list shows its current item, which it cuts with "…": that item must fit whole.
  auto* combo = dynamic_cast<SOUI::SComboBase*>(wnd);
  const QString text = QString::fromStdWString(combo ? combo->GetComboText() : wnd->GetWindowText());
  const bool scrolls = (combo && combo->GetEditPart()) || wnd->IsClass(L"edit") || wnd->IsClass(L"richedit");
  if (text.isEmpty() || scrolls) return;
  const QString name = QString::fromStdWString(wnd->GetName());
  // A control that runs past its parent's edge is cut by it, whatever room it has itself.
  if (SOUI::SWindow* parent = wnd->GetParent()) {
    const SOUI::CRect inside = parent->GetClientRect(), box = wnd->GetWindowRect();
    if (box.left < inside.left || box.right > inside.right || box.top < inside.top || box.bottom > inside.bottom)
      cut << QStringLiteral("%1: %2 (runs past its parent's edge)").arg(name, text);
  }
  if (!combo && wnd->GetStyle().ellipsis) return;
  SOUI::CRect room;
  wnd->GetTextRect(&room);
  const QFontMetrics metrics(wnd->GetFont()->Font());
  const bool oneLine = !wnd->GetStyle().multiLines && !wnd->GetStyle().wordBreak;
  const QRect needed = oneLine ? QRect(0, 0, metrics.horizontalAdvance(text), metrics.height())
                               : metrics.boundingRect(QRect(0, 0, room.Width(), 100000), Qt::TextWordWrap, text);
  if (needed.width() <= room.Width() && needed.height() <= room.Height()) return;
  cut << QStringLiteral("%1: %2 (%3x%4 > %5x%6)")
             .arg(name, text)
             .arg(needed.width())
             .arg(needed.height())
             .arg(room.Width())
             .arg(room.Height());
}

inline QStringList CutTexts(SOUI::SWindow* root) {
  QStringList cut;
  CollectCutTexts(root, cut);
  return cut;
}

// The items of a combo's open drop-down that are not drawn as its combo is: a list at another scale
// than its combo (its rows drawn small in a box measured for large ones), an item's text wider than
// the list or higher than its row.
inline QStringList CutDropDownItems(SOUI::SComboBase* combo) {
  const QString name = QString::fromStdWString(combo->GetName());
  SOUI::SDropDownWnd* drop = combo->GetDropDownWnd();
  SOUI::SWindow* root = drop ? drop->GetRoot() : nullptr;
  auto* list = root && root->GetChildrenCount() > 0 ? dynamic_cast<SOUI::SListBox*>(root->GetChild(0)) : nullptr;
  if (!list) return {name + QStringLiteral(": no open list")};
  QStringList cut;
  if (list->GetScale() != combo->GetScale())
    cut << QStringLiteral("%1: its list at %2 % under a combo at %3 %").arg(name).arg(list->GetScale()).arg(combo->GetScale());
  const QFontMetrics metrics(list->GetFont()->Font());
  const int room = list->GetClientRect().Width();
  for (int i = 0; i < list->GetCount(); ++i) {
    const QString text = QString::fromStdWString(list->GetText(i));
    const int width = metrics.horizontalAdvance(text), height = list->GetItemRect(i).Height();
    if (width > room || metrics.height() > height)
      cut << QStringLiteral("%1: %2 (%3x%4 > %5x%6)").arg(name, text).arg(width).arg(metrics.height()).arg(room).arg(height);
  }
  return cut;
}

// The box round the pixels of `image` darker than light paper: the ink of a dark text.
inline QRect InkBounds(const QImage& image) {
  constexpr int kPaper = 200;
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < kPaper) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

// The size of the ink of a control's text as the screen shows it (the part of the control that its
// parents leave in sight) and as its lines draw in its font where nothing cuts them: where the
// first is smaller, part of the text is not drawn.
struct TextInk {
  QSize shown;
  QSize whole;
};

inline TextInk InkOf(SOUI::SNativeWnd& host, SOUI::SWindow* control) {
  SOUI::CRect seen = control->GetWindowRect();
  for (SOUI::SWindow* parent = control->GetParent(); parent; parent = parent->GetParent()) {
    seen = seen.IntersectWith(parent->GetClientRect());
  }
  TextInk ink;
  if (!seen.IsRectEmpty()) {
    const QPoint at = host.GetNativeWidget()->mapToGlobal(QPoint(seen.left, seen.top));
    ink.shown = InkBounds(SettledGrab(RECT{at.x(), at.y(), at.x() + seen.Width(), at.y() + seen.Height()})).size();
  }
  const QFont font = control->GetFont()->Font();
  const QFontMetrics metrics(font);
  const QStringList lines = QString::fromStdWString(control->GetWindowText()).split(u'\n');
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  QImage alone(widest + 2 * metrics.height(), (static_cast<int>(lines.size()) + 2) * metrics.lineSpacing(),
               QImage::Format_RGB32);
  alone.fill(Qt::white);
  QPainter painter(&alone);
  painter.setFont(font);
  painter.setPen(Qt::black);
  for (int i = 0; i < lines.size(); ++i)
    painter.drawText(metrics.height(), (i + 1) * metrics.lineSpacing() + metrics.ascent(), lines[i]);
  painter.end();
  ink.whole = InkBounds(alone).size();
  return ink;
}

}  // namespace ui_test
