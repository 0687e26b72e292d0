#pragma once
// Events: an EventArgs names its sender and its event id and name; SEVT_CLASS declares an event
// class with its fixed id and name.
//
// Threading: user-interface thread.
#include "platform/kit/core/SObject.h"

namespace SOUI {

class EventArgs : public SObject {
  SOUI_CLASS_NAME_EX(EventArgs, SObject, L"eventargs", Undef)
 public:
  explicit EventArgs(SObject* sender);
  virtual int GetEventID() const = 0;
  virtual LPCWSTR GetEventName() const = 0;

  SObject* sender;
  int idFrom;
  std::wstring nameFrom;
  bool bubbleUp = true;
  UINT handled = 0;
};

// Declares `cls`, an event with id `eventId` and name `eventName`.
#define SEVT_CLASS(cls, eventId, eventName)                                \
  class cls : public ::SOUI::EventArgs {                                   \
    SOUI_CLASS_NAME_EX(cls, ::SOUI::EventArgs, L## #cls, ::SOUI::Undef)    \
   public:                                                                 \
    enum { EventID = eventId };                                            \
    static LPCWSTR EventName() { return eventName; }                       \
    explicit cls(::SOUI::SObject* s) : ::SOUI::EventArgs(s) {}             \
    int GetEventID() const override { return EventID; }                    \
    LPCWSTR GetEventName() const override { return EventName(); }

#define SEVT_CLASS_END };

// A click or an accelerator on a control: the command event.
SEVT_CLASS(EventCmd, 10000, L"on_command")
SEVT_CLASS_END
// The mouse came to rest over a control, and left it.
SEVT_CLASS(EventSwndMouseHover, 9000, L"on_mouse_hover")
SEVT_CLASS_END
SEVT_CLASS(EventSwndMouseLeave, 9001, L"on_mouse_leave")
SEVT_CLASS_END
SEVT_CLASS(EventAnimateStart, 22100, L"on_animate_start")
SEVT_CLASS_END
SEVT_CLASS(EventAnimateStop, 22101, L"EVT_ANI_STOP")
SEVT_CLASS_END

}  // namespace SOUI
