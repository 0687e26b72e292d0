#include "modes/memo/CMemoDshow.h"

#include "engine/sources/IRecSrcDShow.h"
#include "engine/task/IRecTask.h"
#include "modes/camera/camera_source_registry.h"
#include "modes/memo/memo_values.h"

CMemoDshow::CMemoDshow(IRecTask* task, IRecSrc* source) {
  auto* device = dynamic_cast<IRecSrcDShow*>(source);
  if (!task || !device) return;
  id_ = device->GetVideoDeviceId();
  dimension_ = device->GetResolution();
  active_ = device->GetActive();
  CaptureGeometry(task, source);
}

CMemoDshow::CMemoDshow(const CMemoDshow& other)
    : MemoSrcOf(other),
      ICameraMemo(other),
      active_(other.active_),
      id_(other.id_),
      dimension_(other.dimension_),
      withdrawn_(other.withdrawn_.load()) {}

int CMemoDshow::Save(pugi::xml_node parent) {
  pugi::xml_node node = parent.append_child("dshow");
  AppendTextAttribute(node, "id", id_);
  AppendTextAttribute(node, "dimension", dimension_);
  AppendBoolAttribute(node, "active", active_);
  SaveCommon(node);
  return 1;
}

int CMemoDshow::Load(pugi::xml_node node) {
  id_ = node.attribute("id").value();
  dimension_ = node.attribute("dimension").value();
  active_ = node.attribute("active").as_bool(false);
  LoadCommon(node);
  return 1;
}

bool CMemoDshow::Configure(IRecTask* task, IRecSrc* source, bool added) {
  auto* device = dynamic_cast<IRecSrcDShow*>(source);
  if (!device) return false;
  if (added) RegisterCameraSource(source, true);
  withdrawn_ = device->GetVideoDeviceList().empty() && task;
  if (withdrawn_) {
    RegisterCameraSource(source, false);
    task->DetachSource(source->GetName(), added);
    return false;
  }
  device->SetVideoDeviceId(id_);
  if (!dimension_.empty()) device->SetResolution(dimension_);
  RegisterCameraSource(source, active_);
  return true;
}
