#include "app/controller/apply_current_mode.h"

#include "app/controller/CBllRecord.h"
#include "app/controller/IRecordViews.h"

void ApplyCurrentMode(CBllRecord& record) {
  GetRecordViews()->ShowRecordState(record.modes.GetCurrentBuilder().get(), *record.GetSetting());
}
