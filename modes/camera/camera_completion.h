#pragma once
// The way a camera task tells the user-interface thread that it is done.
#include "foundation/mainthread/CMgrMainThreadTask.h"

// Posts `callback` asynchronously through `owner` with the words 0, 0, 0 and releases it here.
// Without an owner (the runner was stopped) or a callback nothing is posted.
void PostCameraCompletion(CMgrMainThreadTask* owner, MainThreadFunction& callback);
