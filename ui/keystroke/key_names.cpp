#include "ui/keystroke/key_names.h"

#include <map>

namespace {

using NameTable = std::map<UINT, std::wstring>;

void AddRun(NameTable& table, UINT first, UINT last, const wchar_t* prefix, int firstNumber) {
  for (UINT vk = first; vk <= last; ++vk) table[vk] = prefix + std::to_wstring(firstNumber + static_cast<int>(vk - first));
}

NameTable BuildNames() {
  NameTable t = {
      {1, L"LBUTTON"}, {2, L"RBUTTON"}, {3, L"CANCEL"}, {4, L"MBUTTON"}, {8, L"BACK"}, {9, L"TAB"}, {12, L"CLEAR"},
      {13, L"ENTER"}, {16, L"SHIFT"}, {17, L"CTRL"}, {18, L"ALT"}, {19, L"PAUSE"}, {20, L"CAPITAL"}, {21, L"HANGUL"},
      {23, L"JUNJA"}, {24, L"FINAL"}, {25, L"KANJI"}, {27, L"ESC"}, {28, L"CONVERT"}, {29, L"NONCONVERT"},
      {30, L"ACCEPT"}, {31, L"MODECHANGE"}, {32, L"SPACE"}, {33, L"PAGE_UP"}, {34, L"PAGE_DOWN"}, {35, L"END"},
      {36, L"HOME"}, {37, L"LEFT"}, {38, L"UP"}, {39, L"RIGHT"}, {40, L"DOWN"}, {41, L"SELECT"}, {42, L"PRINT"},
      {43, L"EXECUTE"}, {44, L"SNAPSHOT"}, {45, L"INSERT"}, {46, L"DELETE"}, {47, L"HELP"}, {91, L"LWIN"},
      {92, L"RWIN"}, {93, L"APPS"}, {95, L"SLEEP"}, {106, L"*"}, {107, L"+"}, {108, L"/"}, {109, L"-"}, {110, L"."},
      {111, L"/"}, {144, L"NUMLOCK"}, {145, L"SCROLL"}, {146, L"OEM_FJ_JISHO"}, {147, L"OEM_FJ_MASSHOU"},
      {148, L"OEM_FJ_TOUROKU"}, {149, L"OEM_FJ_LOYA"}, {150, L"OEM_FJ_ROYA"}, {160, L"SHIFT"}, {161, L"SHIFT"},
      {162, L"CTRL"}, {163, L"CTRL"}, {164, L"ALT"}, {165, L"ALT"}, {166, L"BROWSER_BACK"},
      {167, L"BROWSER_FORWARD"}, {168, L"BROWSER_REFRESH"}, {169, L"BROWSER_STOP"}, {170, L"BROWSER_SEARCH"},
      {171, L"BROWSER_FAVORITES"}, {172, L"BROWSER_HOME"}, {173, L"VOLUME_MUTE"}, {174, L"VOLUME_DOWN"},
      {175, L"VOLUME_UP"}, {176, L"MEDIA_NEXT_TRACK"}, {177, L"MEDIA_PREV_TRACK"}, {178, L"MEDIA_STOP"},
      {179, L"MEDIA_PLAY_PAUSE"}, {180, L"LAUNCH_MAIL"}, {181, L"LAUNCH_MEDIA_SELECT"}, {182, L"LAUNCH_APP1"},
      {183, L"LAUNCH_APP2"}, {186, L";"}, {187, L"+"}, {188, L","}, {189, L"-"}, {190, L"."}, {191, L"/"},
      {192, L"`"}, {219, L"["}, {220, L"\\"}, {221, L"]"}, {222, L"'"}, {223, L"OEM_8"}, {225, L"OEM_AX"},
      {226, L"OEM_102"}, {227, L"ICO_HELP"}, {228, L"ICO_00"}, {229, L"PROCESSKEY"}, {230, L"ICO_CLEAR"},
      {231, L"PACKET"}, {233, L"OEM_RESET"}, {234, L"OEM_JUMP"}, {235, L"OEM_PA1"}, {236, L"OEM_PA2"},
      {237, L"OEM_PA3"}, {238, L"OEM_WSCTRL"}, {239, L"OEM_CUSEL"}, {240, L"OEM_ATTN"}, {241, L"OEM_FINISH"},
      {242, L"OEM_COPY"}, {243, L"OEM_AUTO"}, {244, L"OEM_ENLW"}, {245, L"OEM_BACKTAB"}, {246, L"ATTN"},
      {247, L"CRSEL"}, {248, L"EXSEL"}, {249, L"EREOF"}, {250, L"PLAY"}, {251, L"ZOOM"}, {252, L"NONAME"},
      {253, L"PA1"}, {254, L"OEM_CLEAR"},
  };
  AddRun(t, 96, 105, L"", 0);    // the keypad's digits
  AddRun(t, 112, 135, L"F", 1);  // F1 … F24
  return t;
}

}  // namespace

std::wstring GetKeyDisplayName(UINT vk) {
  static const NameTable names = BuildNames();
  auto it = names.find(vk);
  return it != names.end() ? it->second : std::wstring(1, static_cast<wchar_t>(vk));
}

bool IsTextKey(UINT vk) {
  return (vk >= 48 && vk <= 57) || (vk >= 65 && vk <= 90) || (vk >= 96 && vk <= 111) || (vk >= 186 && vk <= 222);
}
