#pragma once
// The memo of a video-capture device source: device id, resolution and whether it is the
// active camera. It is also what the camera tasks apply to a recovered camera source.
#include <atomic>
#include <string>

#include "modes/camera/ICameraMemo.h"
#include "modes/memo/IMemoSrcBase.h"

class CMemoDshow : public MemoSrcOf<CMemoDshow, MemoDshow, RecSrcDShow>, public ICameraMemo {
 public:
  CMemoDshow(IRecTask* task, IRecSrc* source);
  CMemoDshow(const CMemoDshow& other);
  CMemoDshow& operator=(const CMemoDshow&) = delete;

  int Save(pugi::xml_node parent) override;
  int Load(pugi::xml_node node) override;
  int Apply(IRecTask* task, IRecSrc* source) override { return ApplyToScene(task, source); }
  int ApplyTransform(IRecTask* task, IRecSrc* source) override {
    return IMemoSrcBase::ApplyTransform(task, source);
  }
  bool LeftOutOfScene() const override { return withdrawn_; }

 protected:
  // Without any device the source is withdrawn, taken out of the task and the apply stops. A
  // source the caller gave stays the caller's; one the memo added itself is destroyed, as
  // nobody else holds it.
  bool Configure(IRecTask* task, IRecSrc* source, bool added) override;

 private:
  bool active_ = false;
  std::string id_;
  std::string dimension_;
  // The last Configure found no device. Written on the camera worker too, while the user-interface
  // thread may be asking whether the scene left this memo out.
  std::atomic<bool> withdrawn_ = false;
};
