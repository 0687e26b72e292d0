#include "recording_window.h"

#include <map>

namespace {

constexpr const wchar_t* kClassName = L"VelmarisRecordingWindow";

std::map<HWND, std::vector<UINT>>& SeenByWindow() {
  static std::map<HWND, std::vector<UINT>> seen;
  return seen;
}

}  // namespace

RecordingWindow::RecordingWindow() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &RecordingWindow::Procedure;
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);
  hwnd_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

RecordingWindow::~RecordingWindow() {
  DestroyWindow(hwnd_);
  SeenByWindow().erase(hwnd_);
}

std::vector<UINT> RecordingWindow::Seen() const {
  auto it = SeenByWindow().find(hwnd_);
  return it == SeenByWindow().end() ? std::vector<UINT>{} : it->second;
}

LRESULT RecordingWindow::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg < WM_USER) return DefWindowProcW(hwnd, msg, wParam, lParam);
  SeenByWindow()[hwnd].push_back(msg);
  return msg == WM_USER ? kOwnAnswer : 0;
}
