#include "ui/cropview/SDlgCropView.h"

#include "app/controller/CBllMain.h"
#include "engine/enum/monitor_enum.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/IModeBuilder.h"
#include "platform/win32/core/caption_messages.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "ui/cropview/SCropFrame.h"
#include "ui/cropview/crop_frame_geometry.h"
#include "ui/paint/SDlgPaintTool.h"
#include "uikit/toast/SDlgToast.h"

namespace SOUI {
namespace {

constexpr DWORD kViewStyle = WS_POPUP;
constexpr DWORD kViewExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED;
constexpr int kToolBarGap = 5;

}  // namespace

SDlgCropView::SDlgCropView(SDlgPaintTool* tool) : SDlgBase(UIRES.LAYOUT.XML_VIEW_MODECROP), tool_(tool) {
  SetUseMaskFlag(false);
}

HWND SDlgCropView::Create() { return SHostWnd::Create(nullptr, kViewStyle, kViewExStyle, 0, 0, 0, 0); }

int SDlgCropView::GetBand() const { return CropBand(GetScale()); }

bool SDlgCropView::MonitorRect(RECT* rect) const {
  const auto it = monitors_.find(monitorIndex_);
  if (it == monitors_.end()) return false;
  *rect = it->second;
  return true;
}

void SDlgCropView::SetRegion(int monitorIndex, int left, int top, int right, int bottom) {
  monitorIndex_ = monitorIndex;
  RECT monitor{};
  if (!MonitorRect(&monitor)) return;
  // Placed with the band the move rule uses, so that the first move keeps the recorded area.
  const CRect rc = CropFrameRect(monitor, SourceCrop{left, top, right, bottom}, GetBand());
  if (frame_) frame_->SetBand(GetBand());
  MoveWindow(rc, TRUE);
}

void SDlgCropView::PlaceToolBar() {
  if (!tool_ || !tool_->m_hWnd) return;
  const CRect frame = GetWindowRect();
  const CRect bar = tool_->GetWindowRect();
  const int x = frame.left + (frame.Width() - bar.Width()) / 2;
  tool_->SetWindowPos(nullptr, x, frame.bottom + kToolBarGap, bar.Width(), bar.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void SDlgCropView::OnInitDialog() {
  monitors_ = ParseObsMonitorList(nullptr);
  monitorsReady_ = true;
  if (!frame_) {
    frame_ = new SCropFrame;
    GetRoot()->InsertChild(frame_);
  }
  frame_->SetBand(GetBand());
  GetRoot()->RequestRelayout();
}

void SDlgCropView::OnMoving(RECT* proposed) {
  RECT monitor{};
  if (!proposed || !m_hWnd || !IsWindowVisible() || !MonitorRect(&monitor)) return;
  const int band = GetBand();
  const CropMove move = MoveCropFrame(CRect(*proposed), monitor, band);
  *proposed = move.frame;
  if (const auto builder = CBllMain::GetInstance()->record.modes.GetCurrentBuilder()) {
    if (IRecTask* task = builder->GetRecTask())
      task->SetCropByType(RecSrcMonitor, move.insets.left, move.insets.top, move.insets.right, move.insets.bottom);
  }
  if (tool_) {
    const CRect& f = move.frame;
    tool_->MoveBoard(f.left + band, f.top + band, f.right - band, f.bottom - band);
  }
}

BOOL SDlgCropView::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                        DWORD msgMapId) {
  // A toast over the band would hide what it says behind the frame's line, or lie in the recording.
  SDlgToast::KeepClearWhileShown(m_hWnd, msg, wParam);
  switch (msg) {
    case WM_INITDIALOG: {
      const BOOL handled = SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
      OnInitDialog();
      return handled;
    }
    case WM_MOVING:
      OnMoving(reinterpret_cast<RECT*>(lParam));
      result = TRUE;
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_CLOSE) break;
      ShowWindow(SW_HIDE);
      result = 0;
      return TRUE;
    case WM_CLOSE:
      DestroyWindow();
      result = 0;
      return TRUE;
    case WM_DPICHANGED:
      result = 0;
      return TRUE;
    default: break;
  }
  return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void SDlgCropView::OnFinalMessage(HWND) { delete this; }

}  // namespace SOUI
