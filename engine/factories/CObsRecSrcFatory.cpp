#include "engine/factories/CObsRecSrcFatory.h"

#include "engine/sources/CObsRecSrcADev.h"
#include "engine/sources/CObsRecSrcClickSound.h"
#include "engine/sources/CObsRecSrcColor.h"
#include "engine/sources/CObsRecSrcDShow.h"
#include "engine/sources/CObsRecSrcImg.h"
#include "engine/sources/CObsRecSrcMonitor.h"
#include "engine/sources/CObsRecSrcText.h"
#include "engine/sources/CObsRecSrcWindow.h"
#include "engine/sources/RecSrcType.h"

CObsRecSrcFatory::CObsRecSrcFatory() {
  Register(RecSrcMonitor, CreateMonitorSource);
  Register(RecSrcWindow, CreateWindowSource);
  Register(RecSrcDShow, CreateVideoDeviceSource);
  Register(RecSrcColor, CreateColorSource);
  Register(RecSrcImg, CreateImageSource);
  Register(RecSrcText, CreateTextSource);
  Register(RecSrcADevIn, CreateAudioInputSource);
  Register(RecSrcADevOut, CreateAudioOutputSource);
  Register(RecSrcClickSound, CreateClickSoundSource);
}
