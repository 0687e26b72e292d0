#include "platform/kit/dialogs/choose_color.h"

#include <algorithm>

#include "platform/kit/dialogs/color_dialog.h"
#include "platform/kit/dialogs/common_dialog_window.h"
#include "platform/win32/core/messages.h"

namespace {

constexpr wchar_t kColorTitle[] = L"颜色";

}  // namespace

BOOL ChooseColorW(CHOOSECOLORW* cc) {
  if (!cc) return FALSE;
  ColorDialog dialog(*cc);
  CommonDialogWindow window(dialog, kColorTitle, cc->hwndOwner);
  if ((cc->Flags & CC_ENABLEHOOK) && cc->lpfnHook)
    cc->lpfnHook(window.GetHwnd(), WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(cc));
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (cc->lpCustColors) std::copy(dialog.CustomColors().begin(), dialog.CustomColors().end(), cc->lpCustColors);
  if (ok) cc->rgbResult = dialog.Color();
  return ok ? TRUE : FALSE;
}
