#include "ui/mainwnd/main_view_tables.h"

#include "foundation/text/text_convert.h"

namespace {

constexpr int kSoundOnlyMode = 6;
constexpr wchar_t kLoadingText[] = L"加载中...";
constexpr wchar_t kNoDeviceText[] = L"未检测到设备";
constexpr wchar_t kOffText[] = L"关闭";
constexpr int kOffData = -1;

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

CameraComboContent CameraComboFor(const CameraDeviceList& devices, bool loading, bool recording, bool withOffItem) {
  CameraComboContent content;
  if (loading) {
    content.items.push_back({kLoadingText, 0});
    return content;
  }
  if (devices.empty()) {
    content.items.push_back({kNoDeviceText, 0});
    return content;
  }
  int index = 0;
  for (const auto& [name, id] : devices) content.items.push_back({Utf8ToWideStr(name), index++});
  if (withOffItem) content.items.push_back({kOffText, kOffData});
  content.enabled = !recording;
  return content;
}

int CameraDeviceIndex(const CameraDeviceList& devices, const std::string& deviceId) {
  int index = 0;
  for (const auto& [name, id] : devices) {
    if (id == deviceId) return index;
    ++index;
  }
  return index;
}

CameraRows CameraRowsFor(int modeType) {
  switch (modeType) {
    case 0:
    case 2:
    case 5: return {true, false, false};
    case 1:
    case kSoundOnlyMode: return {false, false, false};
    case 3: return {false, true, true};
    default: return {false, true, false};
  }
}
