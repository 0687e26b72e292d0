#include "foundation/mainthread/MainThreadTaskItem.h"

int MainThreadTaskItem::Run() const {
  if (kind == kObject) return object ? object->Run(word1, word2, word3) : 0;
  if (kind == kFunction) return function ? function(word1, word2, word3) : 0;
  return 0;
}
