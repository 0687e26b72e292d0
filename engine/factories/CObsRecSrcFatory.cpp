#include "engine/factories/CObsRecSrcFatory.h"

#include "engine/sources/CObsRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"

CObsRecSrcFatory::CObsRecSrcFatory() { Register(RecSrcMonitor, CreateMonitorSource); }
