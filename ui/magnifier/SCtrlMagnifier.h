#pragma once
// "magnfier": the latest enlarged picture around the pointer, with a red cross-hair on the
// pointer's pixel and a light grey border. Each StartCapture takes a new picture in the
// background (CTaskScreanshot on the control's own pool); the host window hears of it through
// WM_MAGNIFIER_FRAME and repaints. At most one capture waits behind the running one; requests
// made meanwhile are dropped, since the waiting capture reads the pointer only when it starts.
//
// Threading: user-interface thread only; the frame is shared with the capture tasks.
#include <memory>

#include "foundation/tasks/CMgrTask.h"
#include "platform/kit/window/SWindow.h"
#include "ui/magnifier/magnifier_picture.h"

namespace SOUI {

class SCtrlMagnifier : public SWindow {
  SOUI_CLASS_NAME_EX(SCtrlMagnifier, SWindow, L"magnfier", Window)
 public:
  static constexpr int kZoom = 2;
  static constexpr COLORREF kCrossColour = 0xFF0A00FF;
  static constexpr COLORREF kBorderColour = 0xFFC4C4C4;

  SCtrlMagnifier();
  ~SCtrlMagnifier() override;

  // The zoom at the control's kit scale, rounded.
  int GetEffectiveZoom() const;
  void StartCapture();
  // Takes later pictures from `source`.
  void SetPictureSource(MagnifierPictureSource source);
  // The union of the monitors (and the origin), taken when the control was made.
  const RECT& GetScreenBounds() const { return bounds_; }
  // Captures running or waiting now.
  size_t GetCaptureTaskCount() { return pool_.GetTaskCount(); }
  // Pictures the captures stored, and how many of them were painted.
  unsigned GetStoredFrames() const;
  unsigned GetPaintedFrames() const { return paintedFrames_; }

 protected:
  void OnPaint(IRenderTarget* rt) override;

 private:
  int zoom_ = kZoom;
  RECT bounds_{0, 0, 0, 0};
  std::shared_ptr<MagnifierFrame> frame_ = std::make_shared<MagnifierFrame>();
  CMgrTask pool_;
  unsigned lastPainted_ = 0;
  unsigned paintedFrames_ = 0;
};

}  // namespace SOUI
