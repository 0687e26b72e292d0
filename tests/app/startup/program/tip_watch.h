#pragma once
// The program's tooltip window as a person sees it come and go on the screen.
#include <optional>
#include <string>

#include "platform/win32/core/types.h"

class XTestInput;

namespace program_test {

// Whether the program's tip window shows on the root with that text, or with any when none is given.
bool TipShows(const std::optional<std::string>& text);

// A tip shows when the pointer comes onto its control. The pointer first leaves and every tip is
// gone, so the move onto the control is a fresh entry whatever the kit showed before. A person
// whose tip did not come moves away and back: so does this, a few times, before it gives up.
bool HoverShowsTip(XTestInput& input, POINT control, const std::string& text);

}  // namespace program_test
