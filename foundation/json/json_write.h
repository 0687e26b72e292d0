#pragma once
// JSON text of a jsoncpp value: UTF-8 characters written as they are (no \u escapes), object
// members in ascending order of their UTF-8 names. Stateless; any thread may call it.
#include <json/value.h>

#include <string>

// Compact (no line breaks, no blanks) unless indented, which keeps the writer's own indentation.
std::string WriteJsonText(const Json::Value& value, bool indented);
