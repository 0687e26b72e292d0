#include "platform/win32/core/window_table.h"

#include <cwctype>

namespace win32_core {
namespace {

constexpr std::uint64_t kOwnHandleBase = std::uint64_t{1} << 32;

// Class names are matched without regard to case, as Windows does.
std::wstring Folded(const std::wstring& name) {
  std::wstring out(name);
  for (auto& c : out) c = static_cast<wchar_t>(std::towlower(c));
  return out;
}

}  // namespace

WindowTable& WindowTable::Instance() {
  static WindowTable table;
  return table;
}

ATOM WindowTable::RegisterClass(const std::wstring& name, WNDPROC proc) {
  std::lock_guard lock(mutex_);
  auto [it, added] = classes_.emplace(Folded(name), proc);
  if (!added) return 0;
  return nextAtom_++;
}

bool WindowTable::UnregisterClass(const std::wstring& name) {
  std::lock_guard lock(mutex_);
  return classes_.erase(Folded(name)) > 0;
}

WNDPROC WindowTable::ClassProc(const std::wstring& name) const {
  std::lock_guard lock(mutex_);
  auto it = classes_.find(Folded(name));
  return it == classes_.end() ? nullptr : it->second;
}

std::shared_ptr<WindowRecord> WindowTable::Add(const std::wstring& className, const std::wstring& title,
                                               WNDPROC proc) {
  auto record = std::make_shared<WindowRecord>();
  record->className = className;
  record->title = title;
  record->proc = proc;
  std::lock_guard lock(mutex_);
  record->hwnd = reinterpret_cast<HWND>(kOwnHandleBase + nextWindow_++);
  windows_.emplace(record->hwnd, record);
  return record;
}

std::shared_ptr<WindowRecord> WindowTable::Find(HWND hwnd) const {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<HWND> WindowTable::MessageOnlyWindows() const {
  std::vector<HWND> found;
  std::lock_guard lock(mutex_);
  for (const auto& [hwnd, record] : windows_)
    if (record->messageOnly && !record->destroying) found.push_back(hwnd);
  return found;
}

void WindowTable::Remove(HWND hwnd) {
  std::shared_ptr<WindowRecord> gone;
  std::lock_guard lock(mutex_);
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  gone = std::move(it->second);
  windows_.erase(it);
}

bool IsOwnHandle(HWND hwnd) { return reinterpret_cast<std::uint64_t>(hwnd) >= kOwnHandleBase; }

}  // namespace win32_core
