#pragma once
// The user's hand on the main view: clicks on its controls and choices in its combo boxes, given
// through XTest at the controls' places on the screen.
#include "platform/kit/window/SWindow.h"
#include "uikit/controls/combobox/SComboBoxEx.h"

// Clicks the centre of a control of a shown host window.
void ClickControl(SOUI::SWindow* control);
// Opens the combo's drop-down and clicks its item of `index`; false when the drop-down did not
// show.
bool PickComboItem(SOUI::SComboBoxEx* combo, int index);
