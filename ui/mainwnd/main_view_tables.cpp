#include "ui/mainwnd/main_view_tables.h"

namespace {

constexpr int kSoundOnlyMode = 6;

}  // namespace

const std::vector<MainViewItem>& ModeComboItems() {
  static const std::vector<MainViewItem> items = {
      {L"全屏", '2'}, {L"自定义区域", '3'}, {L"录制应用窗口", '7'}, {L"摄像头", '4'}, {L"录音", '6'}, {L"分屏录制", '5'},
  };
  return items;
}

int ModeComboIndexOf(int uiMode) {
  switch (uiMode) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    case 3: return 3;
    case 5: return 5;
    case 6: return 4;
    default: return -1;
  }
}

std::vector<MainViewItem> SoundComboItems(int uiMode) {
  std::vector<MainViewItem> items = {{L"麦克风和系统声音", 3}, {L"仅麦克风", 2}, {L"仅系统声音", 1}};
  if (uiMode != kSoundOnlyMode) items.push_back({L"不录声音", 0});
  return items;
}

int SoundComboData(bool microphoneOn, bool systemSoundOn) { return (microphoneOn ? 2 : 0) + (systemSoundOn ? 1 : 0); }
