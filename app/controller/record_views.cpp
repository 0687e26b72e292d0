#include "app/controller/IRecordViews.h"

namespace {

// Shows and binds nothing.
class HeadlessRecordViews : public IRecordViews {
 public:
  void SelectMode(CMgrMode&, CFileSetting&) override {}
  void UpdateFromMode(CFileSetting&) override {}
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
  int ShowTip(const std::wstring&, const std::wstring&, const std::wstring&) override { return 1; }
  void ShowRecordState(IModeBuilder*, CFileSetting&) override {}
  int ShowMessage(const std::wstring&, const std::wstring&, const std::wstring&, const std::wstring&,
                  const std::wstring&) override {
    return 1;
  }
  void TidyAfterRecording() override {}
  void ShowFileListPage() override {}
};

IRecordViews* g_views = nullptr;

}  // namespace

void SetRecordViews(IRecordViews* views) { g_views = views; }

IRecordViews* GetRecordViews() {
  static HeadlessRecordViews headless;
  return g_views ? g_views : &headless;
}
