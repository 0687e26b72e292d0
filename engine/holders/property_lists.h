#pragma once
// Reading libobs property sets as the holders hand them out: property names in order, and the
// items of one list property as display name -> value (equal names made unique, in item order),
// or as the list holds them.
//
// Threading: any thread that may query the object's properties.
#include <obs.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

std::vector<std::string> PropertyNames(obs_properties_t* props);
std::map<std::string, int> ListItemsInt(obs_properties_t* props, const std::string& key);
std::map<std::string, double> ListItemsFloat(obs_properties_t* props, const std::string& key);
std::map<std::string, std::string> ListItemsString(obs_properties_t* props, const std::string& key);
std::vector<std::pair<std::string, std::string>> ListItemsStringInOrder(obs_properties_t* props, const std::string& key);
