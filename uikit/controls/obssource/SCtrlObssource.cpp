#include "uikit/controls/obssource/SCtrlObssource.h"

#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {

void SCtrlObssource::SetDuplicator(IFrameSource* source) {
  if (source) SetTimer(kObsSourceRefreshTimer, kObsSourceRefreshMs);
  else KillTimer(kObsSourceRefreshTimer);
  source_ = source;
}

void SCtrlObssource::OnPaint(IRenderTarget* rt) {
  BeforePaint(rt);
  if (source_) source_->DrawFrame(rt, GetClientRect());
}

void SCtrlObssource::OnTimer(UINT_PTR id) {
  if (id == kObsSourceRefreshTimer) Invalidate();
}

void RegisterObssource(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SCtrlObssource>(); }

}  // namespace SOUI
