#pragma once
// Whether a Direct3D shader compiler library ("D3DCompiler_30.dll" ... "D3DCompiler_99.dll") can be
// loaded. The first that loads is freed again at once. This platform has none of them, so the
// answer here is always false, which keeps libobs on its OpenGL renderer and hardware encoding off
// by default. Tried again on every call; any thread.
bool HasD3DCompilerLibrary();
