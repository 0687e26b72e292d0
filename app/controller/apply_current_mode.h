#pragma once
// The main view and the floating bar show the current mode and its recording's state, and the
// listener, when one is set, hears whether a recording starts, runs or still finishes its file. It
// hears so on every change of that state: the end of a recording once its file is finished and
// listed.
// Threading: user-interface thread only.
#include <functional>

class CBllRecord;

void ApplyCurrentMode(CBllRecord& record);
// None: nobody listens.
void SetRecordingListener(std::function<void(bool busy)> listener);
