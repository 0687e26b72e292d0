#pragma once
// Ends task pools away from the calling thread: the pool's tasks are told to stop at once, and
// the wait for its workers happens on a background thread, so that a window destroying its pool
// never waits for a download. Pools still ending when the process exits are waited for then.
//
// Threading: any thread except a worker of the pool handed in.
#include <memory>

#include "foundation/tasks/CMgrTask.h"

void RetirePool(std::unique_ptr<CMgrTask> pool);
