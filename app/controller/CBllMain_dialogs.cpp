#include "app/controller/CBllMain.h"
#include "app/controller/IRecordViews.h"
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
  if (views->RunWtmrkEditor(wtmrkList) != kModeNothing) views->SelectMode(record.modes, setting);
}

void CBllMain::ShowKeyboardOptionDlg() { GetRecordViews()->RunOptionKeyboard(); }
