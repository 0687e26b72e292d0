#pragma once
// Which tasks hold each source. One capture may feed two scenes (a camera shown in its mode's
// scene and in a preview scene), so a task that lets a source go destroys it only when no other
// task still holds it.
//
// Threading: user-interface thread only (as the tasks).
class IRecSrc;
class IRecTask;

// Records that the task holds the source (holding twice counts once).
void HoldSource(IRecSrc* source, IRecTask* task);
// Forgets the task's hold; returns a task that still holds the source, or null when none does.
IRecTask* ReleaseSourceHold(IRecSrc* source, IRecTask* task);
