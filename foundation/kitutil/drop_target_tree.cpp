#include "foundation/kitutil/drop_target_tree.h"

void RegisterDropTargetTree(SOUI::SWindow* window, SOUI::IDropTarget* target) {
  if (!window || !target) return;
  for (int i = 0; i < window->GetChildrenCount(); ++i) RegisterDropTargetTree(window->GetChild(i), target);
  SOUI::RegisterSwndDropTarget(window, target);
}
