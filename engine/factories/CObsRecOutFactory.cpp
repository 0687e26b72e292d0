#include "engine/factories/CObsRecOutFactory.h"

#include "engine/output/CObsffmpegRecOutput.h"

CObsRecOutFactory::CObsRecOutFactory() {
  Register(kRecordingOutputType, []() -> IRecOutput* { return new CObsffmpegRecOutput(); });
}
