#pragma once
// The main view's fixed lists: the mode combo's items with their mode digits, which item a stored
// "ui_mode" selects, and the sound combo's items for a mode.
//
// Threading: pure functions and constants; any thread.
#include <vector>

struct MainViewItem {
  const wchar_t* text;
  int data;
};

// Texts with the mode digits (as characters) of the controller's mode list.
const std::vector<MainViewItem>& ModeComboItems();
// The mode combo's index for a stored mode type; -1 (nothing selected) for the camera overlay (4)
// and unknown types.
int ModeComboIndexOf(int uiMode);
// Data = microphone × 2 + system sound; "不录声音" is left out for sound only (6).
std::vector<MainViewItem> SoundComboItems(int uiMode);
int SoundComboData(bool microphoneOn, bool systemSoundOn);
