#pragma once
// Drawing helpers of the preview's selection outlines, in the unit box of a scene item (0,0 top
// left, 1,1 bottom right) under the current matrix, with the current effect.
//
// Threading: libobs graphics thread only, inside a draw callback.
#include <graphics/matrix4.h>
#include <obs.h>

inline constexpr float kSelectionThickness = 1.5f;  // window pixels
inline constexpr float kHandleSize = 6.0f;          // window pixels
inline constexpr float kHandlePickRadius = 4.5f;    // window pixels
inline constexpr float kUnitBoxTolerance = 0.01f;

// One edge from (x1, y1) to (x2, y2) as a band `thickness` window pixels wide, inside the box
// whose size in window pixels is (scaleX, scaleY).
void DrawEdgeBand(float x1, float y1, float x2, float y2, float thickness, float scaleX, float scaleY);
// The four edges as bands inside the box.
void DrawFrameBands(float thickness, float scaleX, float scaleY);
// A filled handle square centred on the unit-box point, with the loaded unit-box vertex buffer.
void DrawHandleBox(float x, float y);
// The unit box (0,0), (0,1), (1,1), (1,0), (0,0) as a vertex buffer; graphics context needed.
gs_vertbuffer_t* CreateUnitBoxBuffer();

bool ItemHasVideo(obs_sceneitem_t* item);
bool HasAnyCrop(const obs_sceneitem_crop& crop);
// Whether the box transform of the item can be inverted (its unit box survives the round trip).
bool HasInvertibleBox(obs_sceneitem_t* item);
