// The camera mode's recording window as a person meets it: shown with the recording, sized to the
// canvas plus its bar, its size text counting the bytes against the free space, pause and stop
// through its own buttons, and no way to close it by the system.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cwchar>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/helpers/display_texts.h"
#include "engine/output/IRecOutput.h"
#include "foundation/drives/CDriveInfo.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "platform/kit/host/own_window_ids.h"
#include "platform/win32/core/messages.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/camera_window_fixture.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "ui/camera/SDlgDShow.h"

namespace {

// The recording window, once some exists.
SOUI::SDlgDShow* RecordingWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->testAttribute(Qt::WA_WState_Created)) continue;
    const HWND hwnd = SOUI::OwnWindowOfX(static_cast<std::uint32_t>(w->winId()));
    if (auto* window = dynamic_cast<SOUI::SDlgDShow*>(SOUI::SNativeWnd::FromHwnd(hwnd))) return window;
  }
  return nullptr;
}

// The bytes a FormatFileSize text stands for (to its two decimals).
double SizeOf(const std::wstring& text) {
  static const std::pair<const wchar_t*, double> kUnits[] = {{L"GB", 1024.0 * 1024 * 1024}, {L"MB", 1024.0 * 1024}, {L"KB", 1024.0}, {L"B", 1.0}};
  for (const auto& [unit, factor] : kUnits)
    if (text.size() > std::wcslen(unit) && text.ends_with(unit)) return std::wcstod(text.c_str(), nullptr) * factor;
  return -1;
}

// The written part of "(written/free)".
std::wstring WrittenPart(const std::wstring& text) {
  if (text.size() < 3 || text.front() != L'(' || text.back() != L')' || text.find(L'/') == std::wstring::npos) return {};
  return text.substr(1, text.find(L'/') - 1);
}

using CameraRecordingWindow = CameraWindowOnMain;

TEST_F(CameraRecordingWindow, ShowsTheRecordingWithItsOwnBarUntilItsStopEndsIt) {
  ASSERT_NO_FATAL_FAILURE(StartInTheCameraMode());
  ASSERT_EQ(Controller().StartOrPause(), 1);
  IRecOutput* output = Controller().record.curOutput;
  ASSERT_EVENTUALLY_WITHIN(output->HasState(IRecOutput::kStateActive), kWaitMs);
  SOUI::SDlgDShow* window = nullptr;
  ASSERT_EVENTUALLY((window = RecordingWindow()) != nullptr && window->IsWindowVisible());

  // As high as the canvas's ratio makes its width, plus its bar.
  const auto [canvasWidth, canvasHeight] = Controller().record.modes.GetCurrentBuilder()->GetCanvasSize();
  ASSERT_GT(canvasWidth, 0);
  const SOUI::CRect rc = window->GetWindowRect();
  EXPECT_EQ(rc.Height(), rc.Width() * canvasHeight / canvasWidth + 88);

  // Each tick shows the bytes written so far, which grow.
  SOUI::SWindow* size = window->FindChildByName(L"txt_file_size");
  const double firstSize = SizeOf(WrittenPart(size->GetWindowText()));
  ASSERT_EVENTUALLY_WITHIN(SizeOf(WrittenPart(size->GetWindowText())) > firstSize, kWaitMs);

  // The system cannot close it.
  window->SendMessage(WM_SYSCOMMAND, SOUI::SC_CLOSE);
  window->SendMessage(WM_SYSCOMMAND, SOUI::SC_CLOSE);
  EXPECT_TRUE(window->IsWindowVisible());

  // Paused by its own button: the button offers to resume; the bytes stand still, so a tick
  // shows exactly the written bytes against the free space of the output's drive.
  ClickControl(window->FindChildByName(L"btn_start"));
  ASSERT_EVENTUALLY_WITHIN(output->HasState(IRecOutput::kStatePaused), kWaitMs);
  ASSERT_EVENTUALLY(window->FindChildByName(L"btn_start")->GetToolTipText().starts_with(L"继续录制（"));
  ASSERT_EVENTUALLY(([&] {
    const std::uint64_t before = output->GetTotalBytes();
    window->SendMessage(WM_TIMER, SOUI::SDlgDShow::kRecordStateTimer);
    const std::wstring expected = L"(" + FormatFileSize(before) + L"/" +
                                  FormatFileSize(CDriveInfo().GetFreeSpace(Utf8ToWideStr(outDir_.string()))) + L")";
    return output->GetTotalBytes() == before && size->GetWindowText() == expected;
  }()));

  // Its stop ends the recording and hides it; the file holds the camera's picture.
  ClickControl(window->FindChildByName(L"btn_stop"));
  ASSERT_EVENTUALLY_WITHIN(!output->HasState(IRecOutput::kStateActive), kWaitMs);
  ASSERT_EVENTUALLY(RecordingWindow() == nullptr || !RecordingWindow()->IsWindowVisible());
  std::filesystem::path file;
  ASSERT_EVENTUALLY_WITHIN(([&] {
    if (std::filesystem::is_directory(outDir_))
      for (const auto& f : std::filesystem::directory_iterator(outDir_))
        if (f.path().extension() == ".mp4") file = f.path();
    return !file.empty();
  }()), kWaitMs);
  const MediaCheck media = CheckMedia(file.string());
  const int w = media.width, h = media.height;
  ASSERT_GT(w, 0);
  const std::vector<std::pair<int, int>> points = {{w / 4, h * 3 / 8}, {w * 3 / 4, h * 3 / 8}, {w / 4, h * 3 / 4}, {w * 3 / 4, h * 3 / 4}};
  const auto frames = FrameColours(file.string(), points);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(ColourLetters(frames.back()), "BRRR");
}

}  // namespace
