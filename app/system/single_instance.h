#pragma once
// The one-instance rule of the program. Called once by the start-up on the user-interface thread.

// False when this is the only instance (the instance's name is then held until the process ends);
// true when another instance runs, after showing and switching to its main window where there
// is one.
bool ActivateRunningInstance();
