#pragma once
// The recorder's start-up, run and shut-down on the user-interface thread, with a QApplication
// already made: the window kit over the program's resources, the first-run renderer check, the
// one-instance rule, the data folders, the controller and the engine, the main window and its
// message loop; then everything torn down in order and the end-of-run action performed. The
// result is the loop's exit code, or 0 when another instance runs.
//
// SIGTERM, SIGINT and SIGHUP (blocked by main before any thread starts) end the program as if the
// user left and answered "确定": open dialogs end, a recording stops and is finished, and the loop
// ends once the file is listed, after 10 s at the latest.
int wWinMain();
