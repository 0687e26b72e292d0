#include "modes/builders/IModeBuilder.h"

#include "modes/memo/CMemoTask.h"

void IModeBuilder::SetMemoTask(CMemoTask* memo) {
  if (memo == memo_) return;
  delete memo_;
  memo_ = memo;
}
