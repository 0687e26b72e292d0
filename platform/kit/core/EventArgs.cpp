#include "platform/kit/core/EventArgs.h"

namespace SOUI {

EventArgs::EventArgs(SObject* s) : sender(s), idFrom(s ? s->GetID() : 0), nameFrom(s ? s->GetName() : std::wstring()) {}

}  // namespace SOUI
