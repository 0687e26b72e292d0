#pragma once
// libobs applies new settings of a video source into the source's live settings on the caller's
// thread and runs the source's update later, on the video thread, reading those same settings
// without a lock of its own. A second change meanwhile (a key's first value, a longer string)
// reallocates what the video thread is reading. So every update of our source kinds reads its
// settings under this lock, and every change goes into a source's settings under it.
//
// Threading: any thread. The lock is recursive because libobs runs the update of a source without
// video at once, inside the change; nothing waits for the video thread while holding it.
#include <obs.h>

#include <mutex>

std::recursive_mutex& SourceSettingsLock();

// obs_source_update, with the source's live settings changed under SourceSettingsLock().
void UpdateObsSource(obs_source_t* source, obs_data_t* settings);
