#pragma once
// The logo picture some modes lay over the watermarks: one shared picture source, made on first
// use through the engine's source factory and kept for the run. The watermark list keeps it on
// top of its preview and out of its rows and file.
//
// Threading: user-interface thread only.
class IRecSrc;

// Makes the source on the first call; null when the engine cannot make one.
IRecSrc* GetLogoImageSource();
// The source when it was made, else null (never makes it).
IRecSrc* FindLogoImageSource();
// Destroys the source when it was made, before the engine that made it ends; it must be out of
// every scene. The next GetLogoImageSource makes a new one.
void DestroyLogoImageSource();
