#include "modes/memo/CMemoImg.h"

#include <sys/stat.h>

#include "engine/sources/IRecSrcImg.h"
#include "modes/memo/memo_values.h"

CMemoImg::CMemoImg(IRecTask* task, IRecSrc* source) {
  auto* image = dynamic_cast<IRecSrcImg*>(source);
  if (!task || !image) return;
  path_ = image->GetFile();
  CaptureGeometry(task, source);
}

int CMemoImg::Save(pugi::xml_node parent) {
  pugi::xml_node node = parent.append_child("img");
  AppendTextAttribute(node, "path", path_);
  SaveCommon(node);
  return 1;
}

int CMemoImg::Load(pugi::xml_node node) {
  path_ = node.attribute("path").value();
  LoadCommon(node);
  return 1;
}

bool CMemoImg::Configure(IRecTask*, IRecSrc* source, bool) {
  auto* image = dynamic_cast<IRecSrcImg*>(source);
  struct stat facts {};
  if (!image || ::stat(path_.c_str(), &facts) != 0) return false;
  if (!path_.empty()) image->SetFile(path_);
  return true;
}
