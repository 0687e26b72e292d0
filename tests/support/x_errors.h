#pragma once
// Xlib ends the process at the first error unless a handler says otherwise. Tests read windows of
// other programs, which may be gone between two requests, and parts of the screen; an error there
// is a missing answer for the test to judge, not a reason to end it before its teardown (which
// would leave the programs it started running).

// From now on Xlib errors in this process are written to stderr and otherwise ignored.
void KeepXErrorsFromEndingTheProcess();
