#include "platform/capture/grabbed_pictures.h"

#include "platform/capture/texture_upload.h"

int GrabbedPictures::Claim() {
  std::lock_guard<std::mutex> lock(mutex_);
  claimed_ = ClaimableSlot();
  slots_[claimed_] = Slot{};
  return claimed_;
}

// A slot grabbed no later than the picture drawn last (renders never go back to it: that one lies in
// the texture already), else an empty one, else the newest: a render held up keeps the pictures of
// the frames it has yet to draw, and the next grab still follows the screen. Slots are taken anew
// only when renders fall behind: the first grabs into a slot's fresh memory cost many times a
// grab's copy, and a busy machine would hold the picture for them as a recording starts.
int GrabbedPictures::ClaimableSlot() const {
  int newest = 0;
  int empty = -1;
  for (int i = 0; i < kSlots; ++i) {
    const Slot& s = slots_[i];
    if (!s.pixels) {
      if (empty < 0) empty = i;
      continue;
    }
    if (uploaded_ != 0 && s.timestamp <= uploadedTime_) return i;
    if (s.timestamp > slots_[newest].timestamp || !slots_[newest].pixels) newest = i;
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
  uploadedTime_ = 0;
}

bool GrabbedPictures::Upload(gs_texture_t** texture, std::uint64_t frameTime) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Slot* last = nullptr;    // grabbed last by frameTime
  const Slot* oldest = nullptr;  // of all kept
  for (const Slot& s : slots_) {
    if (!s.pixels) continue;
    if (s.timestamp <= frameTime && (!last || s.timestamp > last->timestamp)) last = &s;
    if (!oldest || s.timestamp < oldest->timestamp) oldest = &s;
  }
  // All grabbed after the frame, or the one drawn last being grabbed into anew: the picture drawn
  // last stands, or, with none, the first to come.
  const Slot* chosen = last ? last : oldest;
  if (!chosen) return uploaded_ != 0 && *texture != nullptr;
  if (chosen->serial == uploaded_ || (!last && uploaded_ != 0)) return *texture != nullptr;
  if (*texture && (gs_texture_get_width(*texture) != chosen->width ||
                   gs_texture_get_height(*texture) != chosen->height)) {
    gs_texture_destroy(*texture);
    *texture = nullptr;
  }
  if (!*texture) *texture = gs_texture_create(chosen->width, chosen->height, GS_BGRA, 1, nullptr, 0);
  if (!*texture) return false;
  UploadRgba(*texture, chosen->pixels, chosen->stride, chosen->width, chosen->height);
  uploaded_ = chosen->serial;
  uploadedTime_ = chosen->timestamp;
  return true;
}
