#include "modes/memo/memo_values.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

std::string ToChars(float value, std::chars_format format, int precision) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  return std::string(buffer, result.ptr);
}

std::vector<std::string_view> SplitAtComma(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1) {
    parts.push_back(text.substr(start, comma - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string_view TrimLeadingSpace(std::string_view part) {
  while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  return part;
}

template <class Number>
bool ParseNumber(std::string_view part, Number& out) {
  part = TrimLeadingSpace(part);
  auto result = std::from_chars(part.data(), part.data() + part.size(), out);
  return result.ec == std::errc() && result.ptr != part.data();
}

template <class Number, std::size_t N>
bool ParseList(const char* text, std::array<Number, N>& out) {
  if (!text) return false;
  std::vector<std::string_view> parts = SplitAtComma(text);
  if (parts.size() != N) return false;
  std::array<Number, N> values{};
  for (std::size_t i = 0; i < N; ++i) {
    if (!ParseNumber(parts[i], values[i])) return false;
  }
  out = values;
  return true;
}

}  // namespace

std::string FormatFloatPair(float first, float second) {
  return ToChars(first, std::chars_format::fixed, 2) + "," + ToChars(second, std::chars_format::fixed, 2);
}

std::string FormatIntQuad(const std::array<int, 4>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(values[i]);
  }
  return text;
}

std::string FormatFloat(float value) { return ToChars(value, std::chars_format::general, 6); }

bool ParseFloatPair(const char* text, std::array<float, 2>& out) { return ParseList(text, out); }

bool ParseIntQuad(const char* text, std::array<int, 4>& out) { return ParseList(text, out); }

float ParseFloat(const char* text, float fallback) {
  float value = 0.0f;
  return text && ParseNumber(text, value) ? value : fallback;
}

void AppendFloatAttribute(pugi::xml_node node, const char* name, float value) {
  node.append_attribute(name).set_value(FormatFloat(value).c_str());
}

float ReadFloatAttribute(pugi::xml_node node, const char* name, float fallback) {
  pugi::xml_attribute attribute = node.attribute(name);
  return attribute ? ParseFloat(attribute.value(), fallback) : fallback;
}

void AppendBoolAttribute(pugi::xml_node node, const char* name, bool value) {
  node.append_attribute(name).set_value(value ? "true" : "false");
}

void AppendIntAttribute(pugi::xml_node node, const char* name, int value) {
  node.append_attribute(name).set_value(std::to_string(value).c_str());
}

void AppendTextAttribute(pugi::xml_node node, const char* name, const std::string& value) {
  node.append_attribute(name).set_value(value.c_str());
}
