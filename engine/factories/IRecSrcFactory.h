#pragma once
// Creates capture sources by RecSrcType and destroys them. Threading: user-interface thread.
#include "engine/factories/CreatorRegistry.h"
#include "engine/sources/IRecSrc.h"

class IRecSrcFactory {
 public:
  virtual ~IRecSrcFactory() = default;
  // A new source owned by the caller; null when the type has no creator.
  virtual IRecSrc* Create(int type) { return registry_.Create(type); }
  // Deletes the source (when there is one) and nulls the caller's pointer.
  virtual void Destroy(IRecSrc** source) { registry_.Destroy(source); }

  void Register(int type, CreatorRegistry<IRecSrc>::Creator creator) { registry_.Register(type, std::move(creator)); }
  void Unregister(int type) { registry_.Unregister(type); }
  void Clear() { registry_.Clear(); }

 private:
  CreatorRegistry<IRecSrc> registry_;
};
