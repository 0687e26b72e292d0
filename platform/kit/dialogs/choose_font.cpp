#include "platform/kit/dialogs/choose_font.h"

#include "platform/kit/dialogs/common_dialog_window.h"
#include "platform/kit/dialogs/font_dialog.h"

namespace {

constexpr wchar_t kFontTitle[] = L"字体";

}  // namespace

BOOL ChooseFontW(CHOOSEFONTW* cf) {
  if (!cf) return FALSE;
  FontDialog dialog(*cf);
  CommonDialogWindow window(dialog, kFontTitle, cf->hwndOwner);
  if (dialog.exec() != QDialog::Accepted) return FALSE;
  dialog.WriteChoice(*cf);
  return TRUE;
}
