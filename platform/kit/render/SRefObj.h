#pragma once
// Reference-counted kit objects (bitmaps, fonts, regions, paths, skins, style pools) and the
// smart pointer that holds them.
//
// Threading: the objects are used on the user-interface thread; a count may be raised or dropped
// on any thread (an object whose last reference goes there is destroyed there).
#include <atomic>
#include <utility>

namespace SOUI {

class IObjRef {
 public:
  IObjRef() = default;
  // A copy is a new object with its own single reference.
  IObjRef(const IObjRef&) : refs_(1) {}
  IObjRef& operator=(const IObjRef&) { return *this; }
  virtual ~IObjRef() = default;
  long AddRef() { return ++refs_; }
  long Release() {
    long r = --refs_;
    if (r == 0) delete this;
    return r;
  }

 private:
  std::atomic<long> refs_{1};
};

// Holds one reference; a raw pointer handed in gains a reference (a newly made object, which
// starts at 1, is adopted with Attach).
template <class T>
class CAutoRefPtr {
 public:
  CAutoRefPtr() = default;
  CAutoRefPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  CAutoRefPtr(const CAutoRefPtr& o) : CAutoRefPtr(o.p_) {}
  CAutoRefPtr(CAutoRefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~CAutoRefPtr() {
    if (p_) p_->Release();
  }
  CAutoRefPtr& operator=(CAutoRefPtr o) {
    std::swap(p_, o.p_);
    return *this;
  }
  void Attach(T* p) {
    if (p_) p_->Release();
    p_ = p;
  }
  T* Detach() { return std::exchange(p_, nullptr); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  operator T*() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// Adopts a newly made object (its first reference).
template <class T>
CAutoRefPtr<T> AdoptRef(T* p) {
  CAutoRefPtr<T> r;
  r.Attach(p);
  return r;
}

}  // namespace SOUI
