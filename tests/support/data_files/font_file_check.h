#pragma once
// The watermark editor's font store, "config-font.ini", over any bytes: written as the file in
// `folder`, loaded by the store, held to its ranges, saved when the store goes, and loaded and saved
// again to the same bytes. A broken promise aborts with its text (see fuzz/fuzz_check.h).
#include <string>

void CheckFontFile(const std::string& bytes, const std::string& folder);
