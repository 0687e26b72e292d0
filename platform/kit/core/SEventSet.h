#pragma once
// The events one object can raise, each with its subscribers, and muting (of the whole set or
// of one event). A muted event reaches no subscriber.
//
// Threading: user-interface thread.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/kit/core/EventArgs.h"

namespace SOUI {

using EventHandler = std::function<bool(EventArgs*)>;

class SEventSet {
 public:
  void addEvent(int id, const std::wstring& name);
  template <class E>
  void addEvent() {
    addEvent(E::EventID, E::EventName());
  }
  std::wstring eventName(int id) const;

  // Returns a subscription number for unsubscribeEvent, 0 when the event is not in the set.
  int subscribeEvent(int id, EventHandler handler);
  bool unsubscribeEvent(int id, int subscription);

  // Muting nests: each setMutedState(true) needs its setMutedState(false).
  void setMutedState(bool muted);
  bool isMuted() const { return mutedCount_ > 0; }
  void setEventMuted(int id, bool muted);
  // Whether the set or that event is muted.
  bool isEventMuted(int id) const;

  // Calls the subscribers in subscription order; each that returns true counts as handling.
  void FireEvent(EventArgs& args);

 private:
  struct Subscriber {
    int number;
    EventHandler handler;
  };
  struct Event {
    std::wstring name;
    bool muted = false;
    std::vector<Subscriber> subscribers;
  };
  std::map<int, Event> events_;
  int mutedCount_ = 0;
  int nextSubscription_ = 1;
};

}  // namespace SOUI
