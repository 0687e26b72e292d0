#include "modes/builders/wtmrk_list_apply.h"

#include "modes/builders/IModeBuilder.h"
#include "modes/builders/canvas_size.h"
#include "modes/watermark/CWtmrkListData.h"

int ApplyWtmrkListToBuilder(const std::shared_ptr<CWtmrkListData>& list, IModeBuilder* builder) {
  if (!builder) return 0;
  const auto [width, height] = builder->GetCanvasSize();
  builder->SyncWtmrkSources(list, builder->GetRecTask(), width, height);
  return 0;
}

bool FitCanvasToWtmrkList(const std::shared_ptr<CWtmrkListData>& list) {
  if (!list || !list->GetPreviewTask()) return false;
  const auto [width, height] = list->GetCanvasSize();
  return ApplyCanvasSize(width, height) == 1;
}
