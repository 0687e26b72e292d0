#include "engine/holders/property_lists.h"

#include "engine/holders/MakeUniqueItemName.h"

namespace {

template <class Value, class ReadItem>
std::vector<std::pair<std::string, Value>> ReadItems(obs_properties_t* props, const std::string& key, ReadItem read) {
  std::vector<std::pair<std::string, Value>> items;
  obs_property_t* list = props ? obs_properties_get(props, key.c_str()) : nullptr;
  if (!list) return items;
  const size_t count = obs_property_list_item_count(list);
  for (size_t i = 0; i < count; ++i) {
    const char* display = obs_property_list_item_name(list, i);
    items.emplace_back(display ? display : "", read(list, i));
  }
  return items;
}

template <class Value, class ReadItem>
std::map<std::string, Value> ReadList(obs_properties_t* props, const std::string& key, ReadItem read) {
  std::map<std::string, Value> items;
  for (auto& [name, value] : ReadItems<Value>(props, key, read)) items[MakeUniqueItemName(name, items)] = value;
  return items;
}

std::string ItemString(obs_property_t* list, size_t i) {
  const char* v = obs_property_list_item_string(list, i);
  return v ? v : "";
}

}  // namespace

std::vector<std::string> PropertyNames(obs_properties_t* props) {
  std::vector<std::string> names;
  for (obs_property_t* p = props ? obs_properties_first(props) : nullptr; p;) {
    names.emplace_back(obs_property_name(p));
    if (!obs_property_next(&p)) break;
  }
  return names;
}

std::map<std::string, int> ListItemsInt(obs_properties_t* props, const std::string& key) {
  return ReadList<int>(props, key, [](obs_property_t* l, size_t i) {
    return static_cast<int>(static_cast<uint32_t>(obs_property_list_item_int(l, i)));
  });
}

std::map<std::string, double> ListItemsFloat(obs_properties_t* props, const std::string& key) {
  return ReadList<double>(props, key, [](obs_property_t* l, size_t i) { return obs_property_list_item_float(l, i); });
}

std::map<std::string, std::string> ListItemsString(obs_properties_t* props, const std::string& key) {
  return ReadList<std::string>(props, key, ItemString);
}

std::vector<std::pair<std::string, std::string>> ListItemsStringInOrder(obs_properties_t* props, const std::string& key) {
  return ReadItems<std::string>(props, key, ItemString);
}
