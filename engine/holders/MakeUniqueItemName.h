#pragma once
// The key under which a list item is stored: its display name, or, when that is taken, the name
// followed by the first free number 1, 2, 3, ... (no separator).
#include <map>
#include <string>

template <class Value>
std::string MakeUniqueItemName(const std::string& name, const std::map<std::string, Value>& map) {
  if (map.find(name) == map.end()) return name;
  for (unsigned long long n = 1;; ++n) {
    std::string candidate = name + std::to_string(n);
    if (map.find(candidate) == map.end()) return candidate;
  }
}
