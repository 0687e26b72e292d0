#include "modes/memo/CMemoWindow.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/sources/IRecSrcWindow.h"
#include "foundation/text/text_convert.h"
#include "modes/memo/memo_values.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"

namespace {

HWND AsHwnd(unsigned window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

// X reuses window ids, so a live saved id may name an unrelated window: it is trusted only while
// the window's title and class (either part of WM_CLASS) are still the saved ones. An empty saved
// title or class is not compared.
bool IsSameLiveWindow(unsigned window, const std::string& title, const std::string& className) {
  const HWND hwnd = AsHwnd(window);
  if (window == 0 || !IsWindow(hwnd)) return false;
  if (!title.empty()) {
    const std::wstring saved = Utf8ToWideStr(title);
    // Room for one character more than the saved title, so that a longer title never compares equal.
    std::vector<wchar_t> text(saved.size() + 2);
    const int copied = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    if (std::wstring_view(text.data(), static_cast<std::size_t>(copied)) != saved) return false;
  }
  return className.empty() || WindowHasClassW(hwnd, Utf8ToWideStr(className).c_str());
}

}  // namespace

CMemoWindow::CMemoWindow(IRecTask* task, IRecSrc* source) {
  auto* window = dynamic_cast<IRecSrcWindow*>(source);
  if (!task || !window) return;
  cursor_ = window->GetCursor();
  wndTitle_ = window->GetWindowTitle();
  wndClass_ = window->GetWindowClass();
  wndExe_ = window->GetWindowExe();
  const auto host = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(window->GetWindowHost()));
  wndHost_ = host != 0 && IsWindow(AsHwnd(host)) ? host : 0;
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
  if (IsSameLiveWindow(wndHost_, wndTitle_, wndClass_)) {
    window->SetWindowHost(AsHwnd(wndHost_));
  }
  return true;
}
