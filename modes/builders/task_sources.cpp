#include "modes/builders/task_sources.h"

#include <vector>

#include "engine/sources/IRecSrcDShow.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/IRecSrcWindow.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"

namespace {

template <class Source>
Source* FirstOfType(IRecTask* task, int type) {
  if (!task) return nullptr;
  const std::vector<IRecSrc*> sources = task->GetSourcesByType(type);
  return sources.empty() ? nullptr : dynamic_cast<Source*>(sources.front());
}

}  // namespace

IRecSrcMonitor* GetTaskMonitorSource(IRecTask* task) { return FirstOfType<IRecSrcMonitor>(task, RecSrcMonitor); }

IRecSrcDShow* GetTaskDShowSource(IRecTask* task) { return FirstOfType<IRecSrcDShow>(task, RecSrcDShow); }

IRecSrcWindow* GetTaskWindowSource(IRecTask* task) { return FirstOfType<IRecSrcWindow>(task, RecSrcWindow); }
