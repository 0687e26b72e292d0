#include "modes/memo/CMemoAdev.h"

#include "engine/sources/IRecSrcADev.h"
#include "engine/sources/RecSrcType.h"
#include "modes/memo/memo_values.h"

CMemoAdev::CMemoAdev(IRecTask* task, IRecSrc* source) {
  auto* device = dynamic_cast<IRecSrcADev*>(source);
  if (!task || !device) return;
  muted_ = device->GetMuted();
  volume_ = device->GetVolume();
  id_ = device->GetDeviceId();
  isIn_ = source->GetType() == RecSrcADevIn;
  CaptureGeometry(task, source);
}

int CMemoAdev::Save(pugi::xml_node parent) {
  pugi::xml_node node = parent.append_child("adev");
  AppendBoolAttribute(node, "isIn", isIn_);
  AppendBoolAttribute(node, "muted", muted_);
  AppendFloatAttribute(node, "volume", volume_);
  AppendTextAttribute(node, "id", id_);
  SaveCommon(node);
  return 1;
}

int CMemoAdev::Load(pugi::xml_node node) {
  isIn_ = node.attribute("isIn").as_bool(false);
  muted_ = node.attribute("muted").as_bool(false);
  volume_ = ReadFloatAttribute(node, "volume", 0.0f);
  id_ = node.attribute("id").value();
  LoadCommon(node);
  return 1;
}

int CMemoAdev::SourceKind() const { return isIn_ ? RecSrcADevIn : RecSrcADevOut; }

bool CMemoAdev::Configure(IRecTask*, IRecSrc* source, bool) {
  auto* device = dynamic_cast<IRecSrcADev*>(source);
  if (!device) return false;
  if (!id_.empty()) device->SetDeviceId(id_);
  if (volume_ >= 0.0f) device->SetVolume(volume_);
  device->SetMuted(muted_);
  return true;
}
