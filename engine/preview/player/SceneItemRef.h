#pragma once
// A counted reference to a libobs scene item: taking one adds a reference, dropping it or the
// holder's end releases it. Compared by the item it holds.
//
// Threading: a holder is used by one thread at a time.
#include <obs.h>

#include <utility>

class SceneItemRef {
 public:
  SceneItemRef() = default;
  SceneItemRef(const SceneItemRef&) = delete;
  SceneItemRef& operator=(const SceneItemRef&) = delete;
  ~SceneItemRef() { Drop(); }

  void Take(obs_sceneitem_t* item) {
    if (item == item_) return;
    if (item) obs_sceneitem_addref(item);
    Drop();
    item_ = item;
  }
  void Drop() {
    if (obs_sceneitem_t* old = std::exchange(item_, nullptr)) obs_sceneitem_release(old);
  }
  obs_sceneitem_t* get() const { return item_; }
  bool operator==(const obs_sceneitem_t* item) const { return item_ == item; }

 private:
  obs_sceneitem_t* item_ = nullptr;
};
