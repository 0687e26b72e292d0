#pragma once
// The pure geometry of the scene preview: fitting the scene into the window, mapping window points
// to scene points, handle flags of rotated or mirrored sources, the rectangle of a dragged edge or
// corner, the placement that follows from it, the clamp that keeps a moved source on the canvas
// and the cursor of a handle.
//
// Threading: no state; any thread.
#include "engine/task/SourceTransform.h"
#include "platform/win32/core/types.h"

// A handle named by the edges it moves, with the values of the libobs alignment flags.
using HandleFlags = unsigned int;
inline constexpr HandleFlags kHandleNone = 0;
inline constexpr HandleFlags kHandleLeft = 1;
inline constexpr HandleFlags kHandleRight = 2;
inline constexpr HandleFlags kHandleTop = 4;
inline constexpr HandleFlags kHandleBottom = 8;
inline constexpr HandleFlags kHandleMove = 16;

// Where and how large the scene is shown in the window.
struct SceneFit {
  int xOffset = 0;
  int yOffset = 0;
  float scale = 1.0f;
};

// Fits the scene with its aspect kept, centred. A scene or window without area gets scale 1 at
// the origin, so that mapping points back never divides by zero.
SceneFit FitSceneInWindow(int sceneWidth, int sceneHeight, int windowWidth, int windowHeight);

struct ScenePoint {
  float x = 0.0f;
  float y = 0.0f;
};
ScenePoint WindowToScene(const SceneFit& fit, int x, int y);

// The edges on screen that a source's own handle moves, for a rotation in degrees (only whole
// quarter turns; any other gives none) and mirroring.
HandleFlags RotateAlignFlags(HandleFlags flags, int rotation, bool flipHorizontal, bool flipVertical);

// The side a drag leaves a source at, at least, in canvas pixels.
inline constexpr int kMinDraggedSide = 8;

// The new rectangle of a drag of the handle to the point. With keepRatio the rectangle keeps the
// ratio width : ratio height; a ratio side that is not positive resizes freely. A moved edge stops
// kMinDraggedSide short of the edge opposite it: a drag past it never turns the source over.
RECT ResizeRectByAlign(HandleFlags flags, const RECT& old, float x, float y, int ratioWidth, int ratioHeight,
                       int canvasWidth, int canvasHeight, bool keepRatio);

// The placement after a resize from the rectangle `before` to `after` of a source rotated by
// `rotation` degrees. A scale that would be 0 or not finite keeps its old value.
SourceTransform ResizeTransform(const SourceTransform& transform, const RECT& before, const RECT& after,
                                int rotation);

// Whether a rotation is a quarter turn that swaps the source's width and height on the canvas.
bool SwapsSizeForRotation(int rotation);

// The rectangle with left <= right and top <= bottom.
RECT OrderedRect(const RECT& rc);

// The step (dx, dy) reduced so that the ordered rectangle stays inside the canvas.
struct MoveStep {
  int dx = 0;
  int dy = 0;
};
MoveStep ClampMoveToCanvas(const RECT& ordered, int dx, int dy, int canvasWidth, int canvasHeight);

// The cursor shown over a handle.
enum class HandleCursor { Arrow, SizeWE, SizeNS, SizeNWSE, SizeNESW, SizeAll, Unchanged };
HandleCursor CursorForHandle(HandleFlags flags);

bool NearlyEqual(float a, float b, float epsilon);
