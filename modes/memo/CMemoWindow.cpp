#include "modes/memo/CMemoWindow.h"

#include <cstdint>

#include "engine/sources/IRecSrcWindow.h"
#include "modes/memo/memo_values.h"
#include "modes/memo/x_window_check.h"

CMemoWindow::CMemoWindow(IRecTask* task, IRecSrc* source) {
  auto* window = dynamic_cast<IRecSrcWindow*>(source);
  if (!task || !window) return;
  cursor_ = window->GetCursor();
  wndTitle_ = window->GetWindowTitle();
  wndClass_ = window->GetWindowClass();
  wndExe_ = window->GetWindowExe();
  const auto host = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(window->GetWindowHost()));
  wndHost_ = IsLiveXWindow(host) ? host : 0;
  CaptureGeometry(task, source);
}

int CMemoWindow::Save(pugi::xml_node parent) {
  pugi::xml_node node = parent.append_child("window");
  AppendBoolAttribute(node, "cursor", cursor_);
  AppendBoolAttribute(node, "compatable", compatable_);
  AppendTextAttribute(node, "wndTitle", wndTitle_);
  AppendTextAttribute(node, "wndClass", wndClass_);
  AppendTextAttribute(node, "wndExe", wndExe_);
  node.append_attribute("wndHost").set_value(std::to_string(wndHost_).c_str());
  SaveCommon(node);
  return 1;
}

int CMemoWindow::Load(pugi::xml_node node) {
  cursor_ = node.attribute("cursor").as_bool(false);
  compatable_ = node.attribute("compatable").as_bool(false);
  wndTitle_ = node.attribute("wndTitle").value();
  wndClass_ = node.attribute("wndClass").value();
  wndExe_ = node.attribute("wndExe").value();
  wndHost_ = node.attribute("wndHost").as_uint(0);
  LoadCommon(node);
  return 1;
}

bool CMemoWindow::Configure(IRecTask*, IRecSrc* source, bool) {
  auto* window = dynamic_cast<IRecSrcWindow*>(source);
  if (!window) return false;
  window->SetReserved(compatable_ ? 1 : 0);
  window->SetCursor(cursor_);
  window->SetWindowTitle(wndTitle_.c_str());
  window->SetWindowClass(wndClass_.c_str());
  window->SetWindowExe(wndExe_.c_str());
  if (IsSameLiveXWindow(wndHost_, wndTitle_, wndClass_)) {
    window->SetWindowHost(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(wndHost_)));
  }
  return true;
}
