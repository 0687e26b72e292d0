#pragma once
// The current picture of an image control, shared between the control and its load tasks: a
// load decodes a file or a downloaded body into it (cut to the ellipse inscribed in the picture
// unless told to keep it whole), the control draws what it holds. While not valid it keeps no
// picture and loads keep nothing. State bit kDelivered: a load task has delivered a picture.
//
// Threading: every operation may be called from any thread; the picture, the keep flag and the
// state word are guarded by one mutex, decoding runs outside it.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

#include "foundation/state/CStateUtil.h"
#include "platform/kit/render/render_objects.h"

namespace SOUI {

class CASyncBitmap final : public CStateUtil {
 public:
  static constexpr int kDelivered = 1;
  // Files and bodies larger than this are no pictures of a control.
  static constexpr std::size_t kMaxPictureBytes = 8 * 1024 * 1024;

  // False also drops the picture.
  void SetValid(bool valid);
  // A bitmap of its own over the picture's pixels (so the caller may keep it on any thread);
  // null while not valid or without a picture.
  CAutoRefPtr<IBitmap> GetBitmap() const;
  void SetKeepWhole(bool keepWhole);
  // Not valid: whether a picture is held, nothing changed. Otherwise the picture is dropped and
  // the file's picture taken; false when it is missing, too large or no picture.
  bool LoadFromFile(const std::wstring& path);
  // Not valid: whether a picture is held. Otherwise the picture is dropped; false without
  // bytes. Bytes that are no picture leave none and still give true: the load is done.
  bool LoadFromMemory(const void* bytes, std::size_t size);

  void SetState(int bits) override;
  void AddState(int bits) override;
  void RemoveState(int bits) override;
  bool HasState(int bits) const override;

 private:
  bool HasPicture() const;
  void DropPicture();
  // The decoded picture, cut to its ellipse unless kept whole; null when the bytes are no picture.
  CAutoRefPtr<IBitmap> Decode(const void* bytes, std::size_t size) const;
  // Kept only while valid: a load that ends after the control emptied its address keeps nothing.
  void Store(CAutoRefPtr<IBitmap> picture);

  mutable std::mutex lock_;
  std::atomic<bool> valid_{true};
  bool keepWhole_ = false;
  // Its reference count is only touched under the lock.
  CAutoRefPtr<IBitmap> picture_;
};

}  // namespace SOUI
