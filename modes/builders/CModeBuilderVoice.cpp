#include "modes/builders/CModeBuilderVoice.h"

#include "modes/builders/mode_results.h"

int CModeBuilderVoice::Build(CMemoTask* memo) {
  if (memo) return IModeBuilderBase::Build(memo);
  return EnsureRecTask() ? 1 : 0;
}

int CModeBuilderVoice::GetModeType() { return ModeVoice; }

int CModeBuilderVoice::ShowOptions(int) { return kModeNothing; }
