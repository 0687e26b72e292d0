#include "platform/kit/controls/listview/IMcAdapter.h"

#include "platform/kit/controls/listview/SItemPanel.h"

namespace SOUI {

CSize ItemPanelDesiredSize(SItemPanel* item, const CRect& container) {
  return item ? item->GetDesiredSize(container.Width(), container.Height()) : CSize();
}

}  // namespace SOUI
