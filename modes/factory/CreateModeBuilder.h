#pragma once
// Makes a fresh builder (no memo, task or output) of the mode type; null for a type outside 0 to
// 6 and for a mode whose builder does not exist yet.
//
// Threading: user-interface thread only.
class IModeBuilder;

IModeBuilder* CreateModeBuilder(int modeType);
