#include "platform/win32/keyboard/keysym_table.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>


#include "platform/win32/keyboard/virtual_keys.h"

namespace {

struct KeyPair {
  UINT vk;
  KeySymValue keysym;
};

// A keysym's first row wins when it is looked up, so the left and right modifier keys come before
// the generic ones that stand for both.
constexpr KeyPair kFixedPairs[] = {
    {VK_BACK, XK_BackSpace},
    {VK_TAB, XK_Tab},
    {VK_TAB, XK_ISO_Left_Tab},
    {VK_CLEAR, XK_Clear},
    {VK_CLEAR, XK_KP_Begin},
    {VK_RETURN, XK_Return},
    {VK_RETURN, XK_KP_Enter},
    {VK_LSHIFT, XK_Shift_L},
    {VK_RSHIFT, XK_Shift_R},
    {VK_LCONTROL, XK_Control_L},
    {VK_RCONTROL, XK_Control_R},
    {VK_LMENU, XK_Alt_L},
    {VK_LMENU, XK_Meta_L},
    {VK_RMENU, XK_Alt_R},
    {VK_RMENU, XK_Meta_R},
    {VK_RMENU, XK_ISO_Level3_Shift},
    {VK_SHIFT, XK_Shift_L},
    {VK_SHIFT, XK_Shift_R},
    {VK_CONTROL, XK_Control_L},
    {VK_CONTROL, XK_Control_R},
    {VK_MENU, XK_Alt_L},
    {VK_MENU, XK_Alt_R},
    {VK_PAUSE, XK_Pause},
    {VK_CAPITAL, XK_Caps_Lock},
    {VK_ESCAPE, XK_Escape},
    {VK_SPACE, XK_space},
    {VK_PRIOR, XK_Prior},
    {VK_PRIOR, XK_KP_Prior},
    {VK_NEXT, XK_Next},
    {VK_NEXT, XK_KP_Next},
    {VK_END, XK_End},
    {VK_END, XK_KP_End},
    {VK_HOME, XK_Home},
    {VK_HOME, XK_KP_Home},
    {VK_LEFT, XK_Left},
    {VK_LEFT, XK_KP_Left},
    {VK_UP, XK_Up},
    {VK_UP, XK_KP_Up},
    {VK_RIGHT, XK_Right},
    {VK_RIGHT, XK_KP_Right},
    {VK_DOWN, XK_Down},
    {VK_DOWN, XK_KP_Down},
    {VK_SELECT, XK_Select},
    {VK_EXECUTE, XK_Execute},
    {VK_SNAPSHOT, XK_Print},
    {VK_SNAPSHOT, XK_Sys_Req},
    {VK_INSERT, XK_Insert},
    {VK_INSERT, XK_KP_Insert},
    {VK_DELETE, XK_Delete},
    {VK_DELETE, XK_KP_Delete},
    {VK_HELP, XK_Help},
    {VK_LWIN, XK_Super_L},
    {VK_RWIN, XK_Super_R},
    {VK_APPS, XK_Menu},
    {VK_SLEEP, XF86XK_Sleep},
    {VK_MULTIPLY, XK_KP_Multiply},
    {VK_ADD, XK_KP_Add},
    {VK_SEPARATOR, XK_KP_Separator},
    {VK_SUBTRACT, XK_KP_Subtract},
    {VK_DECIMAL, XK_KP_Decimal},
    {VK_DIVIDE, XK_KP_Divide},
    {VK_NUMLOCK, XK_Num_Lock},
    {VK_SCROLL, XK_Scroll_Lock},
    {VK_BROWSER_BACK, XF86XK_Back},
    {VK_BROWSER_FORWARD, XF86XK_Forward},
    {VK_BROWSER_REFRESH, XF86XK_Refresh},
    {VK_BROWSER_STOP, XF86XK_Stop},
    {VK_BROWSER_SEARCH, XF86XK_Search},
    {VK_BROWSER_FAVORITES, XF86XK_Favorites},
    {VK_BROWSER_HOME, XF86XK_HomePage},
    {VK_VOLUME_MUTE, XF86XK_AudioMute},
    {VK_VOLUME_DOWN, XF86XK_AudioLowerVolume},
    {VK_VOLUME_UP, XF86XK_AudioRaiseVolume},
    {VK_MEDIA_NEXT_TRACK, XF86XK_AudioNext},
    {VK_MEDIA_PREV_TRACK, XF86XK_AudioPrev},
    {VK_MEDIA_STOP, XF86XK_AudioStop},
    {VK_MEDIA_PLAY_PAUSE, XF86XK_AudioPlay},
    {VK_LAUNCH_MAIL, XF86XK_Mail},
    {VK_LAUNCH_MEDIA_SELECT, XF86XK_AudioMedia},
    {VK_LAUNCH_APP1, XF86XK_MyComputer},
    {VK_LAUNCH_APP2, XF86XK_Calculator},
    {VK_OEM_1, XK_semicolon},
    {VK_OEM_PLUS, XK_equal},
    {VK_OEM_COMMA, XK_comma},
    {VK_OEM_MINUS, XK_minus},
    {VK_OEM_PERIOD, XK_period},
    {VK_OEM_2, XK_slash},
    {VK_OEM_3, XK_grave},
    {VK_OEM_4, XK_bracketleft},
    {VK_OEM_5, XK_backslash},
    {VK_OEM_6, XK_bracketright},
    {VK_OEM_7, XK_apostrophe},
    {VK_OEM_102, XK_less},
};

// Runs of keys whose codes and keysyms both count up together.
struct KeyRun {
  UINT firstVk;
  KeySymValue firstKeysym;
  UINT count;
};

constexpr KeyRun kRuns[] = {
    {'0', XK_0, 10},
    {'A', XK_a, 26},
    {'A', XK_A, 26},
    {VK_NUMPAD0, XK_KP_0, 10},
    {VK_F1, XK_F1, 24},
};

template <class Visit>
void ForEachPair(Visit&& visit) {
  for (const KeyRun& run : kRuns)
    for (UINT i = 0; i < run.count; ++i)
      if (visit(KeyPair{run.firstVk + i, run.firstKeysym + i})) return;
  for (const KeyPair& pair : kFixedPairs)
    if (visit(pair)) return;
}

}  // namespace

std::vector<KeySymValue> KeySymsOfVirtualKey(UINT vk) {
  std::vector<KeySymValue> keysyms;
  ForEachPair([&](const KeyPair& pair) {
    if (pair.vk == vk) keysyms.push_back(pair.keysym);
    return false;
  });
  return keysyms;
}

UINT VirtualKeyOfKeySym(KeySymValue keysym) {
  UINT vk = 0;
  ForEachPair([&](const KeyPair& pair) {
    if (pair.keysym != keysym) return false;
    vk = pair.vk;
    return true;
  });
  return vk;
}
