// The watermark list and its dialog, as the controller asks for them.
#include "app/controller/CBllMain.h"
#include "dialogs/watermark/CAdapterListWtmrk.h"
#include "dialogs/watermark/SDlgOptionWtmrk.h"
#include "modes/builders/mode_results.h"
#include "modes/builders/wtmrk_list_apply.h"
#include "ui/mainwnd/MainViews.h"
#include "uikit/registry/CMgrDlgRecall.h"

std::shared_ptr<CWtmrkListData> MainViews::MakeAdapterListWtmrk() { return std::make_shared<CAdapterListWtmrk>(); }

int MainViews::RunWtmrkEditor(const std::shared_ptr<CWtmrkListData>& list) {
  auto wtmrks = std::dynamic_pointer_cast<CAdapterListWtmrk>(list);
  if (!wtmrks) return kModeNothing;
  // The preview shows the list's canvas as the recording will place it.
  FitCanvasToWtmrkList(list);
  SOUI::SDlgOptionWtmrk dialog(wtmrks, CBllMain::GetInstance() ? CBllMain::GetInstance()->GetToast() : nullptr);
  return static_cast<int>(dialog.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd()));
}
