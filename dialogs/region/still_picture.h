#pragma once
// The region dialog's still picture of the screens: taken once as the dialog opens, painted
// under its veil and enlarged by its magnifier, so both show the screen as it was, without the
// dialog.
//
// Threading: taken on the user-interface thread; the magnifier's source reads it on the
// magnifier's worker (reads only).
#include <memory>

#include "platform/imaging/gdiplus.h"
#include "ui/magnifier/magnifier_picture.h"

using StillPicture = std::shared_ptr<GpBitmap>;

// The screen inside `bounds` (screen coordinates); null when nothing could be copied.
StillPicture TakeStillPicture(const RECT& bounds);
// A magnifier source reading `picture`, whose top-left corner lies at `origin` on the screen.
MagnifierPictureSource StillPictureSource(StillPicture picture, POINT origin);
