#include "platform/capture/grabbed_pictures.h"

#include "platform/capture/picture_choice.h"
#include "platform/capture/texture_upload.h"

int GrabbedPictures::Claim() {
  std::lock_guard<std::mutex> lock(mutex_);
  claimed_ = ClaimableSlot();
  slots_[claimed_] = Slot{};
  return claimed_;
}

// A slot whose picture is the one drawn last or older (renders never go back to those: the
// texture holds a newer screen), else an empty one, else the newest: a render held up keeps the
// pictures of the frames it has yet to draw, and the next grab still follows the screen. Slots are
// taken anew only when renders fall behind: the first grabs into a slot's fresh memory cost many
// times a grab's copy, and a busy machine would hold the picture for them as a recording starts.
int GrabbedPictures::ClaimableSlot() const {
  int newest = 0;
  int empty = -1;
  for (int i = 0; i < kSlots; ++i) {
    const Slot& s = slots_[i];
    if (!s.pixels) {
      if (empty < 0) empty = i;
      continue;
    }
    if (uploaded_ != 0 && s.serial <= uploaded_) return i;
    if (s.serial > slots_[newest].serial || !slots_[newest].pixels) newest = i;
  }
  return empty >= 0 ? empty : newest;
}

void GrabbedPictures::Publish(const std::uint8_t* pixels, std::uint32_t stride, std::uint32_t width,
                              std::uint32_t height, std::uint64_t timestamp) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (claimed_ < 0) return;
  slots_[claimed_] = Slot{pixels, stride, width, height, timestamp, ++published_};
  claimed_ = -1;
}

void GrabbedPictures::Withdraw() {
  std::lock_guard<std::mutex> lock(mutex_);
  slots_.fill(Slot{});
  claimed_ = -1;
  uploaded_ = 0;
}

bool GrabbedPictures::Upload(gs_texture_t** texture, std::uint64_t frameTime) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::array<KeptPicture, kSlots> kept{};
  for (int i = 0; i < kSlots; ++i)
    if (slots_[i].pixels) kept[i] = KeptPicture{slots_[i].serial, slots_[i].timestamp};
  const int chosen = PictureForFrame(kept, uploaded_, frameTime);
  if (chosen == kKeepDrawn) return uploaded_ != 0 && *texture != nullptr;
  const Slot& slot = slots_[chosen];
  if (*texture &&
      (gs_texture_get_width(*texture) != slot.width || gs_texture_get_height(*texture) != slot.height)) {
    gs_texture_destroy(*texture);
    *texture = nullptr;
  }
  if (!*texture) *texture = gs_texture_create(slot.width, slot.height, GS_BGRA, 1, nullptr, 0);
  if (!*texture) return false;
  UploadRgba(*texture, slot.pixels, slot.stride, slot.width, slot.height);
  uploaded_ = slot.serial;
  return true;
}
