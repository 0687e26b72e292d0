#include "modes/memo/CMemoMonitor.h"

#include "engine/enum/monitor_enum.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "modes/memo/memo_values.h"

CMemoMonitor::CMemoMonitor(IRecTask* task, IRecSrc* source) {
  auto* monitor = dynamic_cast<IRecSrcMonitor*>(source);
  if (!task || !monitor) return;
  index_ = monitor->GetMonitor();
  CaptureGeometry(task, source);
}

int CMemoMonitor::Save(pugi::xml_node parent) {
  pugi::xml_node node = parent.append_child("monitor");
  AppendIntAttribute(node, "index", index_);
  AppendBoolAttribute(node, "cursor", cursor_);
  AppendBoolAttribute(node, "compatable", compatable_);
  SaveCommon(node);
  return 1;
}

int CMemoMonitor::Load(pugi::xml_node node) {
  index_ = node.attribute("index").as_int(0);
  cursor_ = node.attribute("cursor").as_bool(false);
  compatable_ = node.attribute("compatable").as_bool(false);
  LoadCommon(node);
  return 1;
}

bool CMemoMonitor::Configure(IRecTask*, IRecSrc* source, bool) {
  auto* monitor = dynamic_cast<IRecSrcMonitor*>(source);
  if (!monitor) return false;
  if (!ParseObsMonitorList({}).contains(index_)) index_ = 0;
  monitor->SetCompatibleMode(compatable_);
  monitor->SetCaptureCursor(cursor_);
  monitor->SetMonitor(index_);
  return true;
}
