#include "engine/factories/CObsRecSrcFatory.h"

#include "engine/sources/CObsRecSrcMonitor.h"
#include "engine/sources/CObsRecSrcWindow.h"
#include "engine/sources/RecSrcType.h"

CObsRecSrcFatory::CObsRecSrcFatory() {
  Register(RecSrcMonitor, CreateMonitorSource);
  Register(RecSrcWindow, CreateWindowSource);
}
