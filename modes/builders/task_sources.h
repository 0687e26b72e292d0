#pragma once
// The central sources the modes look for in their scenes.
//
// Threading: user-interface thread only.
class IRecTask;
class IRecSrcDShow;
class IRecSrcMonitor;
class IRecSrcWindow;

// The first monitor source of the task in name order; null for a null task or none.
IRecSrcMonitor* GetTaskMonitorSource(IRecTask* task);
// The first video-capture device source of the task in name order; null for a null task or none.
IRecSrcDShow* GetTaskDShowSource(IRecTask* task);
// The first window source of the task in name order; null for a null task or none.
IRecSrcWindow* GetTaskWindowSource(IRecTask* task);
