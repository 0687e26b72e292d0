#pragma once
// The frame duplicator: a receiver of a camera's frames that keeps the latest one and draws it on
// request. The camera source reaches it through the handle of its frame sink (the source's
// "transport_image_data"); the duplicator unregisters that sink when it goes, so the source never
// reaches it afterwards.
//
// The picture is drawn fitted into the rectangle (its ratio kept, centred), turned clockwise by
// the rotation (0, 90, 180 or 270 degrees) and then flipped left to right when mirrored (1;
// -1 is not mirrored).
//
// Threading: frames arrive on the camera's thread; everything else is called on the
// user-interface thread. The latest frame sits behind the duplicator's own lock.
#include <memory>

#include "platform/kit/render/IRenderTarget.h"

class IVdsDuplicator {
 public:
  virtual ~IVdsDuplicator() = default;
  // What the camera source's "transport_image_data" carries to reach this duplicator.
  virtual int GetSinkHandle() const = 0;
  virtual void SetRotation(int degrees) = 0;
  virtual void SetMirror(int mirror) = 0;
  // Draws the latest frame into `rc`; nothing before the first frame.
  virtual void Draw(SOUI::IRenderTarget* rt, const RECT& rc) = 0;
  // The size of the latest frame as it came (0 × 0 before the first).
  virtual SIZE GetFrameSize() const = 0;
};

// A duplicator with its sink registered; null when none could be made.
std::unique_ptr<IVdsDuplicator> VdsCreateDuplicator();
