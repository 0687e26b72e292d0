#pragma once
// The count of recommendation tasks started in this run: the n-th task is named "adv<n>" in its
// pool, so a task started again for an item already running gets a name of its own and runs too.
//
// Threading: any thread.
#include <string>

class RecommendTaskCounter {
 public:
  // Counts one more task and gives its name.
  static std::wstring NextTaskName();
};
