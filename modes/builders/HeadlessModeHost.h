#pragma once
// The host the builders use until the controller registers its own: settings of its own (read
// from the data folder when first asked for), the default sound devices, and no windows,
// countdown, flash or drawing tools. Notices go to the debug output.
//
// Threading: user-interface thread only.
#include <memory>

#include "modes/builders/IModeHost.h"

class HeadlessModeHost : public IModeHost {
 public:
  HeadlessModeHost();
  ~HeadlessModeHost() override;

  CFileSetting* GetSetting() override;
  int ApplyAudioDeviceSetting(IRecSrc*) override { return 0; }
  int ApplyAudioDeviceSettings(IRecTask*) override { return 0; }
  void SetRecallConfig(IRecOutput*, const RecOutputConfig&) override {}
  HWND GetMainWindow() override { return nullptr; }
  HWND GetLoadingWindow() override { return nullptr; }
  void ShowFlow(int, int) override {}
  int RunCountDown(HWND, int) override { return 0; }
  void Flash(int, int, int, int) override {}
  HWND GetPaintToolWindow() override { return nullptr; }
  HWND GetPaintBoardWindow() override { return nullptr; }
  void MovePaintBoard(const RECT&) override {}
  void DeletePaintHistory() override {}
  void SavePaintSnapshot() override {}
  int ShowTip(const std::wstring& title, const std::wstring& line, const std::wstring& okText) override;

 private:
  std::unique_ptr<CFileSetting> setting_;
};
