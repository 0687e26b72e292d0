#include "engine/sources/CObsRecSrcBase.h"

#include "platform/capture/obs_refs.h"
#include "platform/capture/source_settings_lock.h"

void CopyAllSettings(VmObsSrc* from, VmObsSrc* to) {
  if (!from || !to) return;
  ObsSourceRef src(from->GetSource());
  ObsSourceRef dst(to->GetSource());
  if (!src || !dst) return;
  ObsDataRef settings(obs_source_get_settings(src.get()));
  UpdateObsSource(dst.get(), settings.get());
}
