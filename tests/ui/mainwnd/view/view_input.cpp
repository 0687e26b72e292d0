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
  // A control just shown gets its place on the next layout pass.
  uikit_test::PumpUntil([&] {
    for (SOUI::SWindow* w = control; w; w = w->GetParent())
      if (w->IsLayoutDirty()) return false;
    return control->IsVisible(TRUE) && !control->GetWindowRect().IsRectEmpty();
  });
  QWidget* host = SOUI::SNativeWnd::FromHwnd(control->GetHostHwnd())->GetNativeWidget();
  const QPoint at = ScreenCentre(host, control->GetWindowRect());
  XTestInput input;
  input.Click(at.x(), at.y());
}

bool PickComboItem(SOUI::SComboBoxEx* combo, int index) {
  ClickControl(combo);
  // Shown, exposed and laid out: the item lies within the drop-down.
  if (!uikit_test::PumpUntil([&] {
        SOUI::SDropDownWnd* drop = combo->GetDropDownWnd();
        QWidget* popup = drop ? drop->GetNativeWidget() : nullptr;
        if (!popup || !popup->isVisible() || !QTest::qWaitForWindowExposed(popup->windowHandle(), 100)) return false;
        const SOUI::CRect item = combo->GetListBox()->GetItemRect(index);
        return item.top >= 0 && item.bottom <= popup->height();
      }))
    return false;
  QWidget* popup = combo->GetDropDownWnd()->GetNativeWidget();
  SOUI::SListBoxEx* list = combo->GetListBox();
  const QPoint at = ScreenCentre(popup, list->GetItemRect(index));
  XTestInput input;
  input.Click(at.x(), at.y());
  return true;
}
