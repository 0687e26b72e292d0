#pragma once
// Objects made by integer type through registered creators, and handed back to be destroyed.
// The first creator registered for a type wins.
//
// Threading: user-interface thread only; no lock.
#include <functional>
#include <map>

template <class Product>
class CreatorRegistry {
 public:
  using Creator = std::function<Product*()>;

  // Null when the type has no creator.
  Product* Create(int type) {
    auto it = creators_.find(type);
    return it == creators_.end() ? nullptr : it->second();
  }
  // Deletes the object (when there is one) and nulls the caller's pointer.
  void Destroy(Product** product) {
    if (!product || !*product) return;
    delete *product;
    *product = nullptr;
  }
  void Register(int type, Creator creator) { creators_.emplace(type, std::move(creator)); }
  void Unregister(int type) { creators_.erase(type); }
  void Clear() { creators_.clear(); }

 private:
  std::map<int, Creator> creators_;
};
