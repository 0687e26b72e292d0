#pragma once
// Creates recording outputs by type and destroys them. Threading: user-interface thread.
#include "engine/factories/CreatorRegistry.h"
#include "engine/output/IRecOutput.h"

class IRecOutFactory {
 public:
  virtual ~IRecOutFactory() = default;
  // A new output owned by the caller; null when the type has no creator.
  virtual IRecOutput* Create(int type) { return registry_.Create(type); }
  // Deletes the output (when there is one) and nulls the caller's pointer.
  virtual void Destroy(IRecOutput** output) { registry_.Destroy(output); }

  void Register(int type, CreatorRegistry<IRecOutput>::Creator creator) {
    registry_.Register(type, std::move(creator));
  }
  void Unregister(int type) { registry_.Unregister(type); }
  void Clear() { registry_.Clear(); }

 private:
  CreatorRegistry<IRecOutput> registry_;
};
