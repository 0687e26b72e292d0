#pragma once
// One process-wide object of T, made on first use and deleted explicitly by whoever owns the
// run. T befriends CSingleton<T> so that only GetInstance constructs it, and its destructor clears
// the pointer through ClearInstance, so a later GetInstance makes a fresh object.
//
// Threading: the object is made, used and deleted on one thread; there is no lock.
template <typename T>
class CSingleton {
 public:
  static T* GetInstance() {
    if (!instance_) instance_ = new T();
    return instance_;
  }
  // The object if it exists; never makes one.
  static T* PeekInstance() { return instance_; }
  static void DeleteInstance() { delete instance_; }

 protected:
  CSingleton() = default;
  ~CSingleton() { instance_ = nullptr; }
  CSingleton(const CSingleton&) = delete;
  CSingleton& operator=(const CSingleton&) = delete;

 private:
  static inline T* instance_ = nullptr;
};
