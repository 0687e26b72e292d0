#include "engine/task/source_holds.h"

#include <map>
#include <set>

namespace {

std::map<IRecSrc*, std::set<IRecTask*>>& Holds() {
  static std::map<IRecSrc*, std::set<IRecTask*>> holds;
  return holds;
}

}  // namespace

void HoldSource(IRecSrc* source, IRecTask* task) { Holds()[source].insert(task); }

IRecTask* ReleaseSourceHold(IRecSrc* source, IRecTask* task) {
  auto it = Holds().find(source);
  if (it == Holds().end()) return nullptr;
  it->second.erase(task);
  if (it->second.empty()) {
    Holds().erase(it);
    return nullptr;
  }
  return *it->second.begin();
}
