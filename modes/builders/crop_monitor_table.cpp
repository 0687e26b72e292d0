#include "modes/builders/crop_monitor_table.h"

MonitorTable& GetCropMonitorTable() {
  static MonitorTable table;
  return table;
}
