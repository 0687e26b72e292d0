#pragma once
// The last few pictures a capture thread grabbed, each with the time of its grab, handed to the
// graphics thread without a copy: the capture thread grabs each picture into a slot of its own,
// claimed first, and the graphics thread uploads the picture of the frame it renders, the one last
// grabbed by that frame's time. A busy machine holds up renders and grabs alike; a late render
// still draws the screen of its frame's time, not whatever was grabbed meanwhile, so the picture
// keeps its place against the sound.
//
// Threading: Claim, Publish and Withdraw on the capture thread, Upload on the graphics thread.
#include <obs.h>

#include <array>
#include <cstdint>
#include <mutex>

class GrabbedPictures {
 public:
  // How many pictures are kept: the one drawn last, those of the frames a render held up has yet
  // to draw, and the newest.
  static constexpr int kSlots = 4;

  // The slot to grab the next picture into; Upload leaves it alone until it is published. A slot
  // whose picture was drawn already comes first: the others are taken only when renders fall behind.
  int Claim();
  // The claimed slot's picture, grabbed at `timestamp` (libobs's clock): `pixels` (opaque RGBA, see
  // ToOpaqueRgba) stay valid and untouched until that slot is claimed again, or Withdraw.
  void Publish(const std::uint8_t* pixels, std::uint32_t stride, std::uint32_t width, std::uint32_t height,
               std::uint64_t timestamp);
  // The buffers are about to go, or the source stops showing: nothing is drawn until the next Publish.
  void Withdraw();
  // Uploads the picture of the frame of `frameTime` into `*texture` (GS_BGRA, as the canvas), made
  // anew when its size differs: the one grabbed last by then, never one older than the picture
  // uploaded before (see PictureForFrame). False when there is no picture to draw.
  bool Upload(gs_texture_t** texture, std::uint64_t frameTime);

 private:
  struct Slot {
    const std::uint8_t* pixels = nullptr;  // null while empty or being grabbed into
    std::uint32_t stride = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t timestamp = 0;
    std::uint64_t serial = 0;  // which publication
  };

  int ClaimableSlot() const;  // under mutex_

  std::mutex mutex_;
  std::array<Slot, kSlots> slots_{};  // guarded by mutex_, as the fields below
  int claimed_ = -1;
  std::uint64_t published_ = 0;  // publications so far
  std::uint64_t uploaded_ = 0;   // the publication in the texture, 0 for none
};
