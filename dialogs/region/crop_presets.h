#pragma once
// The region dialog's preset sizes, listed in key order in its size box. A key is
// height × 65536 + width; two keys stand for no size: "自定义" (the free size the user drew) and
// "适应当前屏幕（不录任务栏）" (the work area of the monitor holding the selection).
//
// Threading: user-interface thread only (the table is built on first use).
#include <map>
#include <string>

inline constexpr int kCropPresetCustom = -1;
inline constexpr int kCropPresetWorkArea = 0x7fff7fff;

const std::map<int, std::wstring>& GetCropPresets();
// The key a width × height selection has in the table; each side counts modulo 65536, so every
// size has a key, though only the preset sizes find theirs.
int CropPresetKey(int width, int height);
int CropPresetWidth(int key);
int CropPresetHeight(int key);
