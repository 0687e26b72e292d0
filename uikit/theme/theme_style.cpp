#include "uikit/theme/theme_style.h"

#include <string_view>

#include "foundation/globals/process_globals.h"
#include "platform/kit/core/kit_string.h"

void SetThemeName(const std::wstring& name) { CurrentThemeName = name; }

std::wstring GetThemeName() { return CurrentThemeName; }

int LoadThemeStyle(pugi::xml_node themeStyle, SOUI::SStylePool* pool) {
  if (!themeStyle.first_child()) return -1;
  for (pugi::xml_node child : themeStyle.children()) {
    if (std::string_view(child.name()) != "style") continue;
    if (SOUI::Utf8ToW(child.attribute("theme").value()) != CurrentThemeName) continue;
    (pool ? pool : SOUI::SStylePoolMgr::Instance().GlobalPool())->Init(child);
    break;
  }
  return 0;
}
