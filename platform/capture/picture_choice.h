#pragma once
// Which of the kept grabbed pictures a frame draws (see GrabbedPictures): the one grabbed last by
// the frame's time, so that a late render still shows the screen of its frame's time and the
// picture keeps its place against the sound; but never one older than the picture drawn last, as
// a frame that showed an older screen than the frame before it would put the screen back in time.
// Pictures are told apart and ordered by their serials, counted up at each grab.
//
// Threading: none; a pure function.
#include <cstdint>
#include <span>

struct KeptPicture {
  std::uint64_t serial = 0;     // which grab, from 1 on; 0 for a slot without a picture
  std::uint64_t timestamp = 0;  // the grab's time
};

// What a frame does with the picture drawn last.
constexpr int kKeepDrawn = -1;

// The index in `kept` of the picture the frame of `frameTime` draws, or kKeepDrawn to draw the
// picture drawn last (serial `drawn`, 0 for none: then nothing is drawn) once more. When all
// were grabbed after the frame, the picture drawn last stands, or, with none, the first to come.
int PictureForFrame(std::span<const KeptPicture> kept, std::uint64_t drawn, std::uint64_t frameTime);
