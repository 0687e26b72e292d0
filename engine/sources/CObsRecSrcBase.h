#pragma once
// What every capture source class shares: one owned holder created with the class's libobs id,
// the owner field, and cloning by copying all settings in one update.
//
// Threading: user-interface thread only.
#include <memory>

#include "engine/sources/IRecSrc.h"

template <class Interface>
class CObsRecSrcBase : public Interface {
 public:
  std::string GetName() override { return holder_ ? holder_->GetName() : std::string(); }
  std::pair<int, int> GetSize() override { return holder_ ? holder_->GetSize() : std::pair<int, int>(0, 0); }
  VmObsSrc* GetObsSrc() override { return holder_.get(); }
  void ReleaseObsSrc() override { holder_.reset(); }
  void SetOwner(IRecTask* owner) override { this->owner_ = owner; }
  IRecTask* GetOwner() override { return this->owner_; }

 protected:
  explicit CObsRecSrcBase(const std::string& id) : holder_(std::make_unique<VmObsSrc>(id)) {}

  std::unique_ptr<VmObsSrc> holder_;
};

// Copies every setting of `from`'s libobs source to `to`'s in one update.
void CopyAllSettings(VmObsSrc* from, VmObsSrc* to);
