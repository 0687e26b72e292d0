#pragma once
// What a window says about its own place in its parent's layout: "pos" (and "offset") for the
// positional layout; "size"/"width"/"height", "weight", "layout_gravity" and "extend" for the
// box layouts; "display" for whether a hidden window keeps its place.
//
// Threading: user-interface thread.
#include <string>

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/layout/SLayoutSize.h"

namespace SOUI {

enum Gravity { G_Undefined = -1, G_Left = 0, G_Top = 0, G_Center = 1, G_Right = 2, G_Bottom = 2 };

struct PosItem {
  enum Type {
    Begin,      // from the parent's left/top edge
    End,        // "-N": from the parent's right/bottom edge ("-0" is the edge itself)
    Center,     // "|N": from the parent's centre
    Percent,    // "N%": a percentage of the parent's size from its left/top
    PrevNear,   // "[N": from the previous sibling's right/bottom edge
    PrevFar,    // "]N": from the previous sibling's left/top edge
    Size,       // "@N": (right/bottom only) the window's width/height
  };
  Type type = Begin;
  SLayoutSize value;
};

struct SLayoutParam {
  PosItem pos[4];
  int posCount = 0;  // 0, 2 or 4
  SLayoutSize width{SLayoutSize::SIZE_WRAP_CONTENT, SLayoutSize::px};
  SLayoutSize height{SLayoutSize::SIZE_WRAP_CONTENT, SLayoutSize::px};
  float offsetX = 0.0f;  // a fraction of the window's own size
  float offsetY = 0.0f;
  float weight = 0.0f;
  int layoutGravity = G_Undefined;
  SLayoutSize extend[4];  // left, top, right, bottom
  bool display = true;

  // Takes a layout attribute: S_OK when taken, E_INVALIDARG for a bad value, E_NOTIMPL when the
  // name is not a layout attribute.
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value);
};

// Parses one "gravity" word ("left", "top", "center", "right", "bottom").
int ParseGravity(const std::wstring& value);

}  // namespace SOUI
