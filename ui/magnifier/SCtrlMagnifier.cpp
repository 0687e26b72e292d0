#include "ui/magnifier/SCtrlMagnifier.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

#include "platform/kit/render/IRenderTarget.h"
#include "platform/win32/monitors/monitors.h"
#include "ui/magnifier/CTaskScreanshot.h"
#include "ui/magnifier/magnifier_geometry.h"

namespace SOUI {
namespace {

BOOL JoinMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof(MONITORINFO);
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  auto* all = reinterpret_cast<RECT*>(data);
  all->left = std::min(all->left, info.rcMonitor.left);
  all->top = std::min(all->top, info.rcMonitor.top);
  all->right = std::max(all->right, info.rcMonitor.right);
  all->bottom = std::max(all->bottom, info.rcMonitor.bottom);
  return TRUE;
}

std::wstring NextCaptureName() {
  static std::atomic<unsigned long long> counter{0};
  return std::to_wstring(++counter);
}

}  // namespace

SCtrlMagnifier::SCtrlMagnifier() { EnumDisplayMonitors(nullptr, nullptr, JoinMonitor, reinterpret_cast<LPARAM>(&bounds_)); }

SCtrlMagnifier::~SCtrlMagnifier() { pool_.CancelAll(); }

int SCtrlMagnifier::GetEffectiveZoom() const { return ScaleLength(zoom_, GetScale()); }

void SCtrlMagnifier::SetPictureSource(MagnifierPictureSource source) {
  std::lock_guard<std::mutex> lock(frame_->mutex);
  frame_->source = std::move(source);
}

unsigned SCtrlMagnifier::GetStoredFrames() const {
  std::lock_guard<std::mutex> lock(frame_->mutex);
  return frame_->stored;
}

void SCtrlMagnifier::StartCapture() {
  if (frame_->captureWaiting.exchange(true)) return;
  pool_.AddTask(NextCaptureName(), std::make_shared<CTaskScreanshot>(frame_, reinterpret_cast<LPARAM>(this), GetHostHwnd(),
                                                                     GetClientRect(), bounds_, GetEffectiveZoom()));
}

void SCtrlMagnifier::OnPaint(IRenderTarget* rt) {
  BeforePaint(rt);
  {
    std::lock_guard<std::mutex> lock(frame_->mutex);
    if (IBitmap* picture = frame_->picture) {
      const CSize size = picture->Size();
      rt->DrawBitmapEx(frame_->dest, picture, RECT{0, 0, size.cx, size.cy}, EM_STRETCH, 0xFF);
      if (frame_->stored != lastPainted_) ++paintedFrames_;
      lastPainted_ = frame_->stored;
    }
  }
  const CRect rc = GetClientRect();
  const int midX = rc.left + rc.Width() / 2;
  const int midY = rc.top + rc.Height() / 2;
  rt->FillSolidRect(RECT{rc.left, midY, rc.right, midY + 1}, kCrossColour);
  rt->FillSolidRect(RECT{midX, rc.top, midX + 1, rc.bottom}, kCrossColour);
  rt->DrawRectangle(rc, kBorderColour, 1, PS_INSIDEFRAME);
}

}  // namespace SOUI
