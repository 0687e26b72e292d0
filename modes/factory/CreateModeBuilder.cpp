#include "modes/factory/CreateModeBuilder.h"

#include "modes/builders/CModeBuidlerCamera.h"
#include "modes/builders/CModeBuilderCrop.h"
#include "modes/builders/CModeBuilderDshow.h"
#include "modes/builders/CModeBuilderFullscreen.h"
#include "modes/builders/CModeBuilderVarious.h"
#include "modes/builders/CModeBuilderVoice.h"
#include "modes/builders/CModeBuilderWindow.h"
#include "modes/builders/mode_results.h"

IModeBuilder* CreateModeBuilder(int modeType) {
  switch (modeType) {
    case ModeFullscreen: return new CModeBuilderFullscreen();
    case ModeDshow: return new CModeBuilderDshow();
    case ModeCamera: return new CModeBuidlerCamera();
    case ModeWindow: return new CModeBuilderWindow();
    case ModeCrop: return new CModeBuilderCrop();
    case ModeVarious: return new CModeBuilderVarious();
    case ModeVoice: return new CModeBuilderVoice();
    default: return nullptr;
  }
}
