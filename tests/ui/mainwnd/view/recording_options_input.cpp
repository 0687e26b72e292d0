#include "tests/ui/mainwnd/view/recording_options_input.h"

#include <X11/keysym.h>

#include "foundation/text/text_convert.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "uikit/controls/edit/SCtrlEditEx.h"

namespace options_input {

void TypeText(SOUI::SDlgBase& dialog, const wchar_t* box, const std::string& text) {
  SOUI::SWindow* control = dialog.FindChildByName(box);
  ASSERT_NE(control, nullptr);
  ClickControl(control);
  ASSERT_TRUE(VELMARIS_WAIT_FOR(control->IsFocused(), kWaitMs)) << "the box never took the focus";
  XTestInput input;
  input.Key(XK_End);
  for (size_t i = 0; i < control->GetWindowText().size() + 2; ++i) input.Key(XK_BackSpace);
  input.Type(text);
  // Characters typed through lent keys need their mapping until the box has read them.
  ASSERT_TRUE(VELMARIS_WAIT_FOR(control->GetWindowText() == Utf8ToWideStr(text), kWaitMs))
      << "the box never showed what was typed";
}

void TypeNumber(SOUI::SDlgBase& dialog, const wchar_t* box, const std::string& text) {
  TypeText(dialog, box, text);
  XTestInput().Key(XK_Return);
  auto* edit = dialog.FindChildByName2<SOUI::SCtrlEditEx>(box);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(VELMARIS_WAIT_FOR(!edit->IsEditing(), kWaitMs)) << "the box never left its edit state";
}

}  // namespace options_input
