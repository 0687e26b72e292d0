#include "engine/sources/CObsRecSrcBase.h"

#include "platform/capture/obs_refs.h"

void CopyAllSettings(VmObsSrc* from, VmObsSrc* to) {
  if (!from || !to) return;
  ObsSourceRef src(from->GetSource());
  ObsSourceRef dst(to->GetSource());
  if (!src || !dst) return;
  ObsDataRef settings(obs_source_get_settings(src.get()));
  obs_source_update(dst.get(), settings.get());
}
