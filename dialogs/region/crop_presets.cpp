#include "dialogs/region/crop_presets.h"

#include <cstdint>

const std::map<int, std::wstring>& GetCropPresets() {
  static const std::map<int, std::wstring> presets = {
      {kCropPresetCustom, L"自定义"},
      {CropPresetKey(640, 480), L"640x480(4:3)"},
      {CropPresetKey(960, 540), L"960x540(16:9)"},
      {CropPresetKey(1280, 720), L"1280x720(16:9)"},
      {CropPresetKey(1024, 768), L"1024x768(4:3)"},
      {CropPresetKey(540, 960), L"540x960(9:16)"},
      {CropPresetKey(720, 1080), L"720x1080(9:16)"},
      {kCropPresetWorkArea, L"适应当前屏幕（不录任务栏）"},
  };
  return presets;
}

int CropPresetKey(int width, int height) {
  // In unsigned arithmetic: a height of 32768 or more would overflow an int.
  const std::uint32_t key = (static_cast<std::uint32_t>(height) & 0xFFFFu) << 16 | (static_cast<std::uint32_t>(width) & 0xFFFFu);
  return static_cast<int>(key);
}

int CropPresetWidth(int key) { return key & 0xFFFF; }

int CropPresetHeight(int key) { return static_cast<int>(static_cast<std::uint32_t>(key) >> 16); }
