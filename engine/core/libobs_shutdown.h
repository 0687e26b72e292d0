#pragma once
// Shuts libobs down when it runs. libobs itself crashes on a second shutdown in a row, which the
// engine's teardown performs (the core's destructor, then the engine once more).
//
// Threading: the thread that started libobs.
void ShutdownLibobs();
