#include "modes/builders/IModeWtmrk.h"

#include "engine/singleton/CObsEngine.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/mode_results.h"

IModeWtmrk::~IModeWtmrk() {
  for (auto& [name, source] : wtmrkItems_) CObsEngine::GetInstance()->DestroySource(&source);
  wtmrkItems_.clear();
  wtmrkMemos_.clear();
}

int IModeWtmrk::ApplyWtmrks(IRecTask* task, int, int, bool add) {
  if (!task) return kModeNotRecording;
  for (auto& [name, source] : wtmrkItems_) {
    if (!add) {
      task->DetachSource(name, false);
    } else if (!task->GetSource(name)) {
      task->AddSource(source);
    }
  }
  return kModeDone;
}
