#pragma once
// A tray for tests: owns "_NET_SYSTEM_TRAY_S0" on the test X server with a strip at a known
// place, announces itself to the root window as a tray does, and docks every icon that asks in
// 22 × 22 slots from the strip's left; when one goes, those after it close up. Its own connection and thread serve it until it is
// destroyed; then the selection is free again and the docked icons go back to the root window.
// From the first host on, Xlib errors about windows that vanished are ignored in the process.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class XEmbedTrayHost {
 public:
  static constexpr int kSlot = 22;

  // The strip's top-left corner on the screen.
  XEmbedTrayHost(int x, int y);
  ~XEmbedTrayHost();
  XEmbedTrayHost(const XEmbedTrayHost&) = delete;
  XEmbedTrayHost& operator=(const XEmbedTrayHost&) = delete;

  // False when the display did not open or another tray holds the selection.
  bool IsReady() const { return ready_; }
  // The windows docked now, in docking order: the n-th sits in slot n.
  std::vector<unsigned long> Icons() const;
  // The screen point in the middle of a slot.
  int SlotCentreX(int slot) const { return x_ + slot * kSlot + kSlot / 2; }
  int SlotCentreY() const { return y_ + kSlot / 2; }
  // The title a docked window carries (its _NET_WM_NAME, else WM_NAME), read on a connection of
  // the caller's.
  static std::string Title(unsigned long window);

 private:
  void Serve();

  int x_, y_;
  std::atomic<bool> stop_{false};
  bool ready_ = false;
  mutable std::mutex mutex_;
  std::vector<unsigned long> icons_;
  std::thread thread_;
  int wake_[2] = {-1, -1};
};
