#include "modes/memo/IMemoSrcBase.h"

#include "engine/sources/IRecSrc.h"
#include "engine/task/IRecTask.h"
#include "modes/memo/memo_ranges.h"
#include "modes/memo/memo_values.h"

int IMemoSrcBase::ApplyTransform(IRecTask* task, IRecSrc* source) {
  if (!task || !source) return 0;
  task->SetSourceTransform(source->GetName(), GetTransform());
  return 1;
}

SourceTransform IMemoSrcBase::GetTransform() const {
  SourceTransform transform;
  transform.x = position_[0];
  transform.y = position_[1];
  transform.rotation = rotation_;
  transform.scaleX = scale_[0];
  transform.scaleY = scale_[1];
  transform.cropLeft = crop_[0];
  transform.cropTop = crop_[1];
  transform.cropRight = crop_[2];
  transform.cropBottom = crop_[3];
  return transform;
}

void IMemoSrcBase::SetTransform(const SourceTransform& given) {
  const SourceTransform transform = HeldToRange(given);
  position_ = {transform.x, transform.y};
  rotation_ = transform.rotation;
  scale_ = {transform.scaleX, transform.scaleY};
  crop_ = {transform.cropLeft, transform.cropTop, transform.cropRight, transform.cropBottom};
}

void IMemoSrcBase::CaptureGeometry(IRecTask* task, IRecSrc* source) {
  const std::string name = source->GetName();
  SetTransform(task->GetSourceTransform(name));
  placeKnown_ = true;
  const RECT box = task->GetSourceRect(name);
  rect_ = BoxHeldToRange({box.left, box.top, box.right, box.bottom});
}

void IMemoSrcBase::SaveCommon(pugi::xml_node node) {
  AppendTextAttribute(node, "pos", FormatFloatPair(position_[0], position_[1]));
  AppendTextAttribute(node, "crop", FormatIntQuad(crop_));
  AppendFloatAttribute(node, "rotate", rotation_);
  AppendTextAttribute(node, "scale", FormatFloatPair(scale_[0], scale_[1]));
  AppendTextAttribute(node, "rect", FormatIntQuad(rect_));
  AppendIntAttribute(node, "type", GetType());
}

void IMemoSrcBase::LoadCommon(pugi::xml_node node) {
  ParseFloatPair(node.attribute("pos").value(), position_);
  ParseIntQuad(node.attribute("crop").value(), crop_);
  rotation_ = ReadFloatAttribute(node, "rotate", 0.0f);
  ParseFloatPair(node.attribute("scale").value(), scale_);
  ParseIntQuad(node.attribute("rect").value(), rect_);
  placeKnown_ = IsMemoCoordinate(position_[0]) && IsMemoCoordinate(position_[1]);
  SetTransform(GetTransform());
  rect_ = BoxHeldToRange(rect_);
}

int IMemoSrcBase::ApplyToScene(IRecTask* task, IRecSrc* source) {
  if (!task && !source) return 0;
  const bool added = !source;
  if (added) source = task->AddSourceOfType(SourceKind());
  if (!source) return 0;
  if (!Configure(task, source, added)) return 0;
  if (task && PlacesSource()) ApplyTransform(task, source);
  return 1;
}
