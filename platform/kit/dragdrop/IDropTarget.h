#pragma once
// What a window that takes drops is told while something is dragged over it, with the Win32
// drop-target calls' names and meanings: the drag's data, the mouse keys and modifiers (MK_
// flags), the point in the host window's client coordinates, and the effect, proposed on the
// way in and chosen on the way out (DROPEFFECT_NONE refuses the drop).
//
// Threading: user-interface thread.
#include <string>
#include <vector>

#include "platform/win32/core/types.h"

namespace SOUI {

inline constexpr DWORD DROPEFFECT_NONE = 0;
inline constexpr DWORD DROPEFFECT_COPY = 1;
inline constexpr DWORD DROPEFFECT_MOVE = 2;
inline constexpr DWORD DROPEFFECT_LINK = 4;

// The data of a drag: local files (full paths) and text.
struct SDragData {
  std::vector<std::wstring> files;
  std::wstring text;
};

class IDropTarget {
 public:
  virtual ~IDropTarget() = default;
  virtual void DragEnter(const SDragData& data, DWORD keyState, POINT pt, DWORD* effect) = 0;
  virtual void DragOver(DWORD keyState, POINT pt, DWORD* effect) = 0;
  virtual void DragLeave() = 0;
  virtual void Drop(const SDragData& data, DWORD keyState, POINT pt, DWORD* effect) = 0;
};

}  // namespace SOUI
