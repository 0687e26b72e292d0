#pragma once
// What the settings dialog finds by name: its page buttons (the id of each is its page's index)
// and its hotkey boxes with their ids and conflict markers.
//
// Threading: constant data.
#include "app/settings/HotkeyItem.h"

namespace SOUI {

inline constexpr const wchar_t* kTabButtonNames[] = {L"btn_output", L"btn_audio", L"btn_video", L"btn_hotkey",
                                                     L"btn_more"};

struct HotkeyBoxName {
  const wchar_t* box;
  HotkeyId id;
  const wchar_t* marker;
};

inline constexpr HotkeyBoxName kHotkeyBoxes[] = {
    {L"hk_start", 1, L"txt_conflict_start"},           {L"hk_pause", 2, L"txt_conflict_pause"},
    {L"hk_showMain", 7, L"txt_conflict_showMain"},     {L"hk_showCamera", 6, L"txt_conflict_showCamera"},
    {L"hk_showFlow", 5, L"txt_conflict_showFlow"},     {L"hk_showDraw", 4, L"txt_conflict_showDraw"},
    {L"hk_screanshot", 8, L"txt_conflict_screanshot"}, {L"hk_showKeyboard", 9, L"txt_conflict_showKeyboard"},
};

}  // namespace SOUI
