#include "uikit/controls/caption/ISCtrlPartHandler.h"

#include "uikit/controls/caption/SCtrlPart.h"

namespace SOUI {

void ISCtrlPartHandler::OnTimer(UINT_PTR) { part_->SetMsgHandled(FALSE); }

SWindow* ISCtrlPartHandler::FindChildByName(const SStringW& name, int depth) {
  return part_->FindChildByName(name, depth);
}

SWindow* ISCtrlPartHandler::FindChildByID(int id, int depth) { return part_->FindChildByID(id, depth); }

void ISCtrlPartHandler::InvalidatePart() { part_->Invalidate(); }

}  // namespace SOUI
