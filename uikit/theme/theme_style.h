#pragma once
// Styles per user-interface theme: a layout's "themeStyle" node holds one "style" child per theme
// ("theme" attribute); the child of the current theme is what a window's classes resolve to.
//
// Threading: user-interface thread only.
#include <pugixml.hpp>

#include <string>

#include "platform/kit/skin/SStylePool.h"

void SetThemeName(const std::wstring& name);
std::wstring GetThemeName();

// Loads the first "style" child whose theme is exactly the current one into the pool (the
// application's global pool when none is given). -1 when the node has no child, else 0.
int LoadThemeStyle(pugi::xml_node themeStyle, SOUI::SStylePool* pool = nullptr);
