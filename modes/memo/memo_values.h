#pragma once
// The text forms of the memo attributes, independent of the C locale (files written under one
// locale must read back under any other).
//
// Threading: any thread.
#include <array>
#include <pugixml.hpp>
#include <string>

// "%0.2f,%0.2f".
std::string FormatFloatPair(float first, float second);
// "%d,%d,%d,%d".
std::string FormatIntQuad(const std::array<int, 4>& values);
// "%g".
std::string FormatFloat(float value);

// Exactly two comma-separated decimal numbers; false (and `out` untouched) otherwise.
bool ParseFloatPair(const char* text, std::array<float, 2>& out);
// Exactly four comma-separated integers; false (and `out` untouched) otherwise.
bool ParseIntQuad(const char* text, std::array<int, 4>& out);
// A decimal number; `fallback` when missing or malformed.
float ParseFloat(const char* text, float fallback);

// Attribute helpers over the formats above.
void AppendFloatAttribute(pugi::xml_node node, const char* name, float value);
float ReadFloatAttribute(pugi::xml_node node, const char* name, float fallback);
void AppendBoolAttribute(pugi::xml_node node, const char* name, bool value);
void AppendIntAttribute(pugi::xml_node node, const char* name, int value);
void AppendTextAttribute(pugi::xml_node node, const char* name, const std::string& value);
