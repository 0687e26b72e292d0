#pragma once
// The kit's own resize by an edge, for hosts that answer WM_SIZING: X11 lets no program hold a
// resize the window manager makes, so such a host is resized by the kit with the pointer held.
// Each motion proposes the rectangle the pointer asks for (the dragged edges following it from
// where they were at the press), the host may change it in WM_SIZING, and the window takes it.
//
// Threading: user-interface thread only.
#include <Qt>

#include "platform/kit/core/kit_types.h"

namespace SOUI {

// The WMSZ_ value of a set of edges (0 for none).
WPARAM SizingEdge(Qt::Edges edges);

class EdgeResizeLoop {
 public:
  // `from` is the window's rectangle and `pointer` the pointer, both on the screen, at the press.
  void Start(Qt::Edges edges, const CRect& from, CPoint pointer);
  void End() { edges_ = {}; }
  bool IsRunning() const { return edges_ != Qt::Edges(); }
  WPARAM Edge() const { return SizingEdge(edges_); }
  // The rectangle the pointer asks for now.
  CRect Proposed(CPoint pointer) const;

 private:
  Qt::Edges edges_;
  CRect from_;
  CPoint pressedAt_;
};

}  // namespace SOUI
