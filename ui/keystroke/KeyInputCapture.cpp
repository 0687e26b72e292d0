#include "ui/keystroke/KeyInputCapture.h"

#include <algorithm>
#include <atomic>
#include <future>

#include "platform/win32/core/thread_queue.h"
#include "platform/win32/core/threads.h"
#include "platform/win32/keyboard/virtual_keys.h"
#include "ui/keystroke/key_names.h"

namespace {

constexpr wchar_t kJoiner[] = L" + ";
constexpr wchar_t kLeftClick[] = L"鼠标左键";
constexpr wchar_t kRightClick[] = L"鼠标右键";

// The capture the hook procedures feed: there is one per process.
std::atomic<KeyInputCapture*> g_capture{nullptr};

bool IsModifierKey(UINT vk) { return (vk >= VK_SHIFT && vk <= VK_MENU) || (vk >= VK_LSHIFT && vk <= VK_RMENU); }

std::wstring ModifierText(HeldModifiers held) {
  std::wstring text;
  for (auto [down, name] : {std::pair{held.ctrl, L"CTRL"}, std::pair{held.shift, L"SHIFT"}, std::pair{held.alt, L"ALT"}}) {
    if (!down) continue;
    if (!text.empty()) text += kJoiner;
    text += name;
  }
  return text;
}

HeldModifiers HeldNow() {
  return {(GetKeyState(VK_CONTROL) & 0x8000) != 0, (GetKeyState(VK_SHIFT) & 0x8000) != 0,
          (GetKeyState(VK_MENU) & 0x8000) != 0};
}

}  // namespace

KeyInputCapture::KeyInputCapture() { g_capture = this; }

KeyInputCapture::~KeyInputCapture() {
  Enable(false);
  KeyInputCapture* self = this;
  g_capture.compare_exchange_strong(self, nullptr);
}

void KeyInputCapture::Enable(bool on) {
  if (on) {
    if (hookThread_.joinable()) return;
    std::promise<DWORD> started;
    std::future<DWORD> id = started.get_future();
    hookThread_ = std::thread([this, &started] { HookThread(&started); });
    hookThreadId_ = id.get();
    return;
  }
  if (!hookThread_.joinable()) return;
  PostThreadMessageW(hookThreadId_, WM_QUIT, 0, 0);
  hookThread_.join();
  hookThreadId_ = 0;
  std::lock_guard lock(mutex_);
  queue_.clear();
}

void KeyInputCapture::HookThread(std::promise<DWORD>* started) {
  keyboardHook_ = SetWindowsHookExW(WH_KEYBOARD_LL, &KeyInputCapture::KeyboardProc, nullptr, 0);
  mouseHook_ = SetWindowsHookExW(WH_MOUSE_LL, &KeyInputCapture::MouseProc, nullptr, 0);
  started->set_value(GetCurrentThreadId());
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) && msg.message != WM_QUIT) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (keyboardHook_) UnhookWindowsHookEx(keyboardHook_);
  if (mouseHook_) UnhookWindowsHookEx(mouseHook_);
  keyboardHook_ = mouseHook_ = nullptr;
}

void KeyInputCapture::SetMaxItems(int count) {
  std::lock_guard lock(mutex_);
  maxItems_ = static_cast<size_t>(std::max(1, count));
}

void KeyInputCapture::SetMaxChars(int count) {
  std::lock_guard lock(mutex_);
  maxChars_ = static_cast<size_t>(std::max(1, count));
}

std::vector<KeyDisplayItem> KeyInputCapture::Snapshot() {
  std::lock_guard lock(mutex_);
  return queue_;
}

void KeyInputCapture::PushItem(KeyDisplayItem item) {
  while (!queue_.empty() && queue_.size() >= maxItems_) queue_.erase(queue_.begin());
  queue_.push_back(std::move(item));
}

void KeyInputCapture::OnKey(UINT vk, HeldModifiers held) {
  std::lock_guard lock(mutex_);
  const std::wstring modifiers = ModifierText(held);
  const std::wstring name = GetKeyDisplayName(vk);
  const bool textKey = IsTextKey(vk);
  const bool appends = !queue_.empty() && !queue_.back().finished && modifiers.empty() && textKey;
  if (!appends) PushItem(KeyDisplayItem{});
  KeyDisplayItem& item = queue_.back();
  if (!modifiers.empty()) {
    item.text = IsModifierKey(vk) ? modifiers : modifiers + kJoiner + name;
    item.finished = true;
  } else if (textKey) {
    item.text += name;
    item.finished = item.text.size() >= maxChars_;
  } else {
    item.text = name;
    item.finished = true;
  }
  item.level = kFullLevel;
}

void KeyInputCapture::OnMouse(WPARAM message) {
  if (message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN) return;
  std::lock_guard lock(mutex_);
  PushItem(KeyDisplayItem{kFullLevel, true, message == WM_LBUTTONDOWN ? kLeftClick : kRightClick});
}

bool KeyInputCapture::FadeOldest(float single, float several) {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return false;
  KeyDisplayItem& oldest = queue_.front();
  oldest.level -= queue_.size() == 1 ? single : several;
  if (oldest.level <= 0) queue_.erase(queue_.begin());
  return true;
}

LRESULT KeyInputCapture::KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
  const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  KeyInputCapture* capture = g_capture.load();
  if (capture && key && !(key->flags & LLKHF_UP)) capture->OnKey(key->vkCode, HeldNow());
  return CallNextHookEx(capture ? capture->keyboardHook_ : nullptr, code, wParam, lParam);
}

LRESULT KeyInputCapture::MouseProc(int code, WPARAM wParam, LPARAM lParam) {
  KeyInputCapture* capture = g_capture.load();
  if (capture && code >= 0) capture->OnMouse(wParam);
  return CallNextHookEx(capture ? capture->mouseHook_ : nullptr, code, wParam, lParam);
}
