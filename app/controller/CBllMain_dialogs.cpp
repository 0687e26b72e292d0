#include "app/controller/CBllMain.h"
#include "app/controller/IRecordViews.h"
#include "app/modeset/apply_wtmrk_list.h"
#include "modes/builders/mode_results.h"

void CBllMain::ShowSettings() {
  IRecordViews* views = GetRecordViews();
  views->RunOptionApp();
  RegisterHotkeys(false);
  RegisterHotkeys(true);
  ApplyCurrentMode();
  views->SelectMode(record.modes, setting);
}

void CBllMain::EditWatermarks() {
  IRecordViews* views = GetRecordViews();
  const int result = views->RunWtmrkEditor(wtmrkList);
  // The editor works on the shared list, so its changes are kept whichever way it was closed.
  ApplyWtmrkListToModes(wtmrkList, record.modes);
  if (result != kModeNothing) views->SelectMode(record.modes, setting);
}

void CBllMain::ShowKeyboardOptionDlg() { GetRecordViews()->RunOptionKeyboard(); }
