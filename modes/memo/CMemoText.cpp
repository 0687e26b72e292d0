#include "modes/memo/CMemoText.h"

#include "engine/sources/IRecText.h"
#include "modes/memo/memo_values.h"

CMemoText::CMemoText(IRecTask* task, IRecSrc* source) {
  auto* text = dynamic_cast<IRecText*>(source);
  if (!task || !text) return;
  timeEnable_ = text->GetTimeFormatEnable();
  wordWrap_ = text->GetWrap();
  color1_ = text->GetColor();
  color2_ = text->GetBkColor();
  text_ = text->GetText();
  font_ = text->GetFont();
  timeFormat_ = text->GetTimeFormatText();
  CaptureGeometry(task, source);
}

int CMemoText::Save(pugi::xml_node parent) {
  pugi::xml_node node = parent.append_child("text");
  AppendIntAttribute(node, "color1", color1_);
  AppendIntAttribute(node, "color2", color2_);
  AppendBoolAttribute(node, "wordWrap", wordWrap_);
  AppendBoolAttribute(node, "timeEnable", timeEnable_);
  AppendTextAttribute(node, "font", font_);
  AppendTextAttribute(node, "text", text_);
  AppendTextAttribute(node, "timeFormat", timeFormat_);
  SaveCommon(node);
  return 1;
}

int CMemoText::Load(pugi::xml_node node) {
  color1_ = node.attribute("color1").as_int(0);
  color2_ = node.attribute("color2").as_int(0);
  wordWrap_ = node.attribute("wordWrap").as_bool(false);
  timeEnable_ = node.attribute("timeEnable").as_bool(false);
  font_ = node.attribute("font").value();
  text_ = node.attribute("text").value();
  timeFormat_ = node.attribute("timeFormat").value();
  LoadCommon(node);
  return 1;
}

bool CMemoText::Configure(IRecTask*, IRecSrc* source, bool) {
  auto* text = dynamic_cast<IRecText*>(source);
  if (!text) return false;
  text->SetColor(color1_);
  text->SetBkColor(color2_);
  text->SetWrap(wordWrap_);
  text->SetTimeFormat(timeFormat_.c_str(), timeEnable_);
  text->SetFont(font_.c_str());
  if (!timeEnable_) text->SetText(text_.c_str());
  return true;
}
