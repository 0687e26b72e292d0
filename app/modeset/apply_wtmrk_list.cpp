#include "app/modeset/apply_wtmrk_list.h"

#include "app/modeset/CMgrMode.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/wtmrk_list_apply.h"

int ApplyWtmrkListToModes(const std::shared_ptr<CWtmrkListData>& list, const CMgrMode& modes) {
  modes.ForEach([&](const std::wstring&, ModeBuilderPtr builder) {
    ApplyWtmrkListToBuilder(list, builder.get());
    return true;
  });
  return 0;
}
