#pragma once
// The program's web views: their control's factory and the engine's start with the profile in
// the data folder's "cookie" folder. Kept apart from the other control factories so that only
// the program links the engine.
//
// Threading: user-interface thread only.

// Makes "wkeWebkit" available to layouts.
void RegisterWebViewControl();
// Starts the engine; false when it cannot run here (the program then shows no pages).
bool StartWebViewEngine();
