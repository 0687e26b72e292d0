#pragma once
// The registry of our own windows and window classes. Internal to the message core.
//
// Threading: all members are thread-safe; records are shared so that a window destroyed on the
// user-interface thread stays valid for a caller that looked it up just before.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win32/core/windows.h"

namespace win32_core {

struct WindowRecord {
  HWND hwnd = nullptr;
  std::wstring className;
  std::wstring title;
  std::atomic<WNDPROC> proc{nullptr};
  std::atomic<LONG_PTR> userData{0};
  std::atomic<bool> destroying{false};
  // Made with the parent HWND_MESSAGE.
  std::atomic<bool> messageOnly{false};
};

class WindowTable {
 public:
  static WindowTable& Instance();

  ATOM RegisterClass(const std::wstring& name, WNDPROC proc);
  bool UnregisterClass(const std::wstring& name);
  WNDPROC ClassProc(const std::wstring& name) const;

  std::shared_ptr<WindowRecord> Add(const std::wstring& className, const std::wstring& title, WNDPROC proc);
  std::shared_ptr<WindowRecord> Find(HWND hwnd) const;
  void Remove(HWND hwnd);
  // The message-only windows that exist now (those a shell's announcement reaches).
  std::vector<HWND> MessageOnlyWindows() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::wstring, WNDPROC> classes_;
  std::unordered_map<HWND, std::shared_ptr<WindowRecord>> windows_;
  ATOM nextAtom_ = 0xC000;
  std::uint64_t nextWindow_ = 1;
};

// Our handles lie above the 32-bit range of X11 window ids, so the two never collide.
bool IsOwnHandle(HWND hwnd);
// Whether another program's (X11) window with this id exists.
bool IsForeignWindow(HWND hwnd);

}  // namespace win32_core
