#pragma once
// The watermark store, "data-wtmrks.xml", over any bytes, apart from the scene it fills: only
// watermarks are read from it, each value held to its range, and what they are written as reads
// back to the same file. A broken promise aborts with its text (see fuzz/fuzz_check.h).
#include <string>

void CheckWtmrkStore(const std::string& bytes);
