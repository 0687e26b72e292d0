#include "platform/kit/core/SEventSet.h"

namespace SOUI {

void SEventSet::addEvent(int id, const std::wstring& name) {
  Event& e = events_[id];
  e.name = name;
}

std::wstring SEventSet::eventName(int id) const {
  auto it = events_.find(id);
  return it == events_.end() ? std::wstring() : it->second.name;
}

int SEventSet::subscribeEvent(int id, EventHandler handler) {
  auto it = events_.find(id);
  if (it == events_.end() || !handler) return 0;
  int number = nextSubscription_++;
  it->second.subscribers.push_back({number, std::move(handler)});
  return number;
}

bool SEventSet::unsubscribeEvent(int id, int subscription) {
  auto it = events_.find(id);
  if (it == events_.end()) return false;
  auto& subs = it->second.subscribers;
  for (auto s = subs.begin(); s != subs.end(); ++s) {
    if (s->number == subscription) {
      subs.erase(s);
      return true;
    }
  }
  return false;
}

void SEventSet::setMutedState(bool muted) {
  if (muted) ++mutedCount_;
  else if (mutedCount_ > 0) --mutedCount_;
}

void SEventSet::setEventMuted(int id, bool muted) {
  auto it = events_.find(id);
  if (it != events_.end()) it->second.muted = muted;
}

bool SEventSet::isEventMuted(int id) const {
  if (isMuted()) return true;
  auto it = events_.find(id);
  return it != events_.end() && it->second.muted;
}

void SEventSet::FireEvent(EventArgs& args) {
  if (isEventMuted(args.GetEventID())) return;
  auto it = events_.find(args.GetEventID());
  if (it == events_.end()) return;
  // A subscriber may subscribe or unsubscribe while it runs: call a copy.
  std::vector<Subscriber> subs = it->second.subscribers;
  for (Subscriber& s : subs) {
    if (s.handler(&args)) ++args.handled;
  }
}

}  // namespace SOUI
