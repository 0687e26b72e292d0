#pragma once
// "obsSource": the live camera picture of the camera window. While a frame source is set the
// control repaints every kObsSourceRefreshMs on its kit timer kObsSourceRefreshTimer and each paint
// has the source draw its latest frame over the client area; without one it draws nothing of its
// own. As a caption it still moves its host window when dragged. Timer messages of any id stop
// here.
//
// Threading: user-interface thread only.
#include "platform/kit/controls/basic/SStatic.h"
#include "uikit/controls/obssource/IFrameSource.h"

namespace SOUI {

inline constexpr UINT_PTR kObsSourceRefreshTimer = 99;
inline constexpr UINT kObsSourceRefreshMs = 5;

class SCtrlObssource : public SCaption {
  SOUI_CLASS_NAME_EX(SCtrlObssource, SCaption, L"obsSource", Window)
 public:
  // Null stops the refresh. The source is not owned and must outlive its use here.
  void SetDuplicator(IFrameSource* source);
  IFrameSource* GetDuplicator() const { return source_; }

 protected:
  void OnPaint(IRenderTarget* rt) override;
  void OnTimer(UINT_PTR id) override;

 private:
  IFrameSource* source_ = nullptr;
};

class SObjectFactoryMgr;
// Makes "obsSource" available to layouts.
void RegisterObssource(SObjectFactoryMgr* mgr);

}  // namespace SOUI
