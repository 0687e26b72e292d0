#pragma once
// Names under which the settings show sound devices: the server's description, and for the second
// and later devices of one description the same followed by " (2)", " (3)", … in the server's
// order, so that each device keeps a name of its own from one listing to the next.
//
// Threading: stateless; any thread.
#include <map>
#include <string>
#include <utility>
#include <vector>

// Shown name -> device id, from (description, id) pairs in the server's order.
std::map<std::wstring, std::wstring> NameDevices(const std::vector<std::pair<std::wstring, std::wstring>>& devices);
