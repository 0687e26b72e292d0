#pragma once
// The keystroke display's "config-keyboard.ini" over any bytes: written as the file in `folder`,
// loaded by the display's record, held to its ranges, saved when the record goes, and loaded and
// saved again to the same bytes. A broken promise aborts with its text (see fuzz/fuzz_check.h).
// Apart from the other data-file checks: the record's loader needs none of the controller.
#include <string>

void CheckKeyboardFile(const std::string& bytes, const std::string& folder);
