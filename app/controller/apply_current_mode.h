#pragma once
// The main view and the floating bar show the current mode and its recording's state.
// Threading: user-interface thread only.
class CBllRecord;

void ApplyCurrentMode(CBllRecord& record);
