#pragma once
// Starting the program with the user's session, under the Run value named after the program.
// Thread-safe.

// True when the value exists and can be read.
bool IsAutoStartEnabled();
// Writes the executable's path, in double quotes so that a path with blanks cannot be read as a
// different program with arguments, or removes the value; nothing happens when the state already
// matches. False when the change failed.
bool SetAutoStart(bool on);
