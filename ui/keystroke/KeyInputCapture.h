#pragma once
// The keys and clicks the keystroke display shows: while enabled, low-level keyboard and mouse
// hooks on a thread of their own turn key presses and left or right clicks into short items (a
// combination such as "CTRL + S", a typed word such as HELLO, "鼠标左键") kept in a small queue.
// The capture runs only while the display is on, and its queue is emptied when it stops: nothing
// typed while the display is off is kept, and no key is ever written anywhere.
//
// Threading: the hook procedures run on the hook thread; everything else on the thread that owns
// the capture (the user-interface thread). They share only the queue and its two limits, under
// one mutex; the display reads copies.
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/core/hooks.h"

struct KeyDisplayItem {
  float level = 255.0f;  // the item's opacity; full when made or touched
  bool finished = false;  // no further keys may be appended
  std::wstring text;
};

struct HeldModifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

class KeyInputCapture {
 public:
  static constexpr float kFullLevel = 255.0f;

  KeyInputCapture();
  // Stops the hook thread first.
  ~KeyInputCapture();
  KeyInputCapture(const KeyInputCapture&) = delete;
  KeyInputCapture& operator=(const KeyInputCapture&) = delete;

  // On: starts the hook thread unless it runs. Off: stops and joins it, and empties the queue.
  void Enable(bool on);
  bool IsRunning() const { return hookThread_.joinable(); }
  void SetMaxItems(int count);
  void SetMaxChars(int count);
  // The display window (nothing posts to it: the display polls).
  void SetTargetWindow(HWND window) { target_ = window; }
  std::vector<KeyDisplayItem> Snapshot();

  // One key pressed while `held` were down.
  void OnKey(UINT vk, HeldModifiers held);
  // One mouse message of the low-level hook; left and right presses become items.
  void OnMouse(WPARAM message);
  // One fade step: the oldest item fades by `single` when alone, by `several` otherwise, and goes
  // at 0. False when there was nothing to fade.
  bool FadeOldest(float single, float several);

  static LRESULT KeyboardProc(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT MouseProc(int code, WPARAM wParam, LPARAM lParam);

 private:
  // The caller holds the mutex.
  void PushItem(KeyDisplayItem item);
  void HookThread(std::promise<DWORD>* started);

  size_t maxChars_ = 20;
  size_t maxItems_ = 8;
  std::mutex mutex_;
  std::vector<KeyDisplayItem> queue_;
  std::thread hookThread_;
  DWORD hookThreadId_ = 0;
  HHOOK keyboardHook_ = nullptr;
  HHOOK mouseHook_ = nullptr;
  HWND target_ = nullptr;
};
