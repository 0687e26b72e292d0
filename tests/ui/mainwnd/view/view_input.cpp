#include "tests/ui/mainwnd/view/view_input.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/kit/controls/combo/SDropDownWnd.h"
#include "platform/kit/host/SNativeWnd.h"
#include "tests/support/XTestInput.h"
#include "tests/uikit/uikit_test_app.h"

namespace {

QPoint ScreenCentre(QWidget* host, const SOUI::CRect& rc) {
  return host->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
}

}  // namespace

void ClickControl(SOUI::SWindow* control) {
  // A control just shown gets its place on the next layout passes: it lies inside each of its
  // ancestors once they are done.
  uikit_test::PumpUntil([&] {
    const SOUI::CRect rc = control->GetWindowRect();
    if (!control->IsVisible(TRUE) || rc.IsRectEmpty()) return false;
    for (SOUI::SWindow* w = control->GetParent(); w; w = w->GetParent()) {
      const SOUI::CRect outer = w->GetWindowRect();
      if (w->IsLayoutDirty() || rc.left < outer.left || rc.top < outer.top || rc.right > outer.right ||
          rc.bottom > outer.bottom)
        return false;
    }
    return true;
  });
  QWidget* host = SOUI::SNativeWnd::FromHwnd(control->GetHostHwnd())->GetNativeWidget();
  // Before the server shows the window, a click goes to whatever lies below it. A window still not
  // shown after the wait gets the click all the same: the caller checks what the click reached.
  static_cast<void>(QTest::qWaitForWindowExposed(host->windowHandle(), 5000));
  const QPoint at = ScreenCentre(host, control->GetWindowRect());
  XTestInput input;
  input.Click(at.x(), at.y());
}

bool PickComboItem(SOUI::SComboBoxEx* combo, int index) {
  ClickControl(combo);
  // A click a busy server handed on before the window was back in its place (a dialog over it just
  // closed) opens nothing: a person clicks again. A list shown at all, even still sliding, is left
  // alone, as a second click would close it.
  if (!QTest::qWaitFor([&] {
        SOUI::SDropDownWnd* drop = combo->GetDropDownWnd();
        return drop && drop->GetNativeWidget() && drop->GetNativeWidget()->isVisible();
      }, 5000))
    ClickControl(combo);
  // Shown, exposed, done sliding open and laid out: the item lies within the drop-down.
  if (!uikit_test::PumpUntil([&] {
        SOUI::SDropDownWnd* drop = combo->GetDropDownWnd();
        QWidget* popup = drop ? drop->GetNativeWidget() : nullptr;
        if (!popup || !popup->isVisible() || drop->IsSliding() ||
            !QTest::qWaitForWindowExposed(popup->windowHandle(), 100))
          return false;
        const SOUI::CRect item = combo->GetListBox()->GetItemRect(index);
        return item.top >= 0 && item.bottom <= popup->height();
      }))
    return false;
  QWidget* popup = combo->GetDropDownWnd()->GetNativeWidget();
  SOUI::SListBoxEx* list = combo->GetListBox();
  // The press goes where the list itself saw the pointer over the item.
  XTestInput input;
  if (!uikit_test::PumpUntil([&] {
        const QPoint at = ScreenCentre(popup, list->GetItemRect(index));
        input.MovePointer(at.x(), at.y());
        return list->GetHoverItem() == index;
      }))
    return false;
  input.Press();
  input.Release();
  return true;
}
