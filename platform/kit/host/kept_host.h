#pragma once
// The one instance of a window the program keeps for as long as it runs, made when first asked
// for. The program's own end deletes it (`Delete`); the exit's handlers never do: a window still
// kept then would be destroyed after the kit's own statics, made later, and reach into their freed
// memory (the list of windows waiting for deletion, the map of window handles).
//
// Threading: user-interface thread.
#include <utility>

namespace SOUI {

template <class Host>
class KeptHost {
 public:
  Host* Get() { return host_ ? host_ : (host_ = new Host); }
  Host* Existing() const { return host_; }
  void Delete() { delete std::exchange(host_, nullptr); }
  // Destroys its window, when it has one, while the whole of it exists, then deletes it.
  void DestroyAndDelete() {
    if (host_ && host_->m_hWnd) host_->DestroyWindow();
    Delete();
  }

 private:
  Host* host_ = nullptr;
};

}  // namespace SOUI
