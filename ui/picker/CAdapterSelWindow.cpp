#include "ui/picker/CAdapterSelWindow.h"

#include <algorithm>
#include <atomic>

#include "platform/kit/controls/listview/SItemPanel.h"
#include "ui/picker/CTaskLoadingThumbnail.h"
#include "uikit/controls/wndicon/SCtrlWndicon.h"
#include "uikit/controls/wndthumb/SCtrlWndThumbnail.h"

namespace {

constexpr wchar_t kTileSeparator[] = L" | ";

std::wstring NextTaskName() {
  static std::atomic<unsigned long long> counter{0};
  return std::to_wstring(++counter);
}

std::wstring FileName(const std::wstring& path) {
  const size_t slash = path.find_last_of(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

CAdapterSelWindow::~CAdapterSelWindow() { CancelThumbnails(); }

void CAdapterSelWindow::CancelThumbnails() { tasks_.CancelAll(); }

void CAdapterSelWindow::Refresh(HWND picker) {
  const HWND chosen = selected_ >= 0 && selected_ < getCount() ? windows_[static_cast<size_t>(selected_)].handle : nullptr;
  windows_ = EnumCaptureWindows();
  CancelThumbnails();
  bitmaps_.clear();
  for (const CaptureWindowInfo& window : windows_) {
    auto bitmap = std::make_shared<SOUI::CWindowBitmap>();
    bitmaps_.push_back(bitmap);
    IScreanshotCapture* capture = WinrtCaptureMgr ? WinrtCaptureMgr->CreateScreanshotCapture() : nullptr;
    tasks_.AddTask(NextTaskName(), std::make_shared<CTaskLoadingThumbnail>(picker, window.handle, bitmap, capture));
  }
  const auto found = std::find_if(windows_.begin(), windows_.end(),
                                  [chosen](const CaptureWindowInfo& w) { return chosen && w.handle == chosen; });
  selected_ = found == windows_.end() ? -1 : static_cast<int>(found - windows_.begin());
  notifyDataSetChanged();
}

void CAdapterSelWindow::SetSelectedIndex(int index) { selected_ = index >= 0 && index < getCount() ? index : -1; }

CaptureWindowInfo CAdapterSelWindow::GetSelectedWindow() const {
  if (selected_ < 0 || selected_ >= static_cast<int>(windows_.size())) return CaptureWindowInfo{nullptr, 0, {}, {}, {}};
  return windows_[static_cast<size_t>(selected_)];
}

std::shared_ptr<SOUI::CWindowBitmap> CAdapterSelWindow::GetWindowBitmap(int index) const {
  return index >= 0 && index < static_cast<int>(bitmaps_.size()) ? bitmaps_[static_cast<size_t>(index)] : nullptr;
}

std::wstring CAdapterSelWindow::TileText(const CaptureWindowInfo& window) {
  return FileName(window.exePath) + kTileSeparator + window.title + kTileSeparator + window.className;
}

void CAdapterSelWindow::getView(int position, SOUI::SItemPanel* item, pugi::xml_node xmlTemplate) {
  if (item->GetChildrenCount() == 0) item->CreateChildren(xmlTemplate);
  const auto index = static_cast<size_t>(position);
  if (index >= windows_.size()) return;
  const CaptureWindowInfo& window = windows_[index];
  if (auto* thumb = item->FindChildByName2<SOUI::SCtrlWndThumbnail>(L"img_window")) {
    thumb->SetHwnd(window.handle);
    thumb->SetCheck(position == selected_);
    thumb->SetWindowBitmap(bitmaps_[index]);
  }
  if (auto* icon = item->FindChildByName2<SOUI::SCtrlWndicon>(L"icon_window")) icon->SetHwnd(window.handle);
  if (SOUI::SWindow* text = item->FindChildByName(L"txt_window_name")) {
    const std::wstring line = TileText(window);
    text->SetWindowText(line);
    text->SetToolTipText(line);
  }
}
