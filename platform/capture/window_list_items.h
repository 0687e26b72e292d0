#pragma once
// The items of the window capture's "window" list: every shown top-level window of another
// program that has a title, topmost first, named "[<class>] <title>" with the window's X id in
// decimal as its value.
//
// Threading: any thread.
#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::string>> WindowListItems();
