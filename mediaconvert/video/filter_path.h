#pragma once
// Paths inside libavfilter option texts. Stateless; any thread.
#include <string>

// A backslash before every '\', ':' and '\'', so that a path survives being parsed as one option
// value of a filter description.
std::string EscapeFilterPath(const std::string& path);
