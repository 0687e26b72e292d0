#include "tests/modes/camera/camera_test_support.h"

#include "modes/camera/camera_main_wnd.h"

namespace {

constexpr wchar_t kProbeClass[] = L"VelmarisCameraMainWndProbe";
std::atomic<int> g_refreshes{0};
std::atomic<int> g_wrongRefreshes{0};

LRESULT ProbeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_REFRESH_MODE_VIEW) {
    ++(w == 0 && l == 0 ? g_refreshes : g_wrongRefreshes);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

class SilentStream : public VideoDeviceStream {
 public:
  FrameWait NextFrame(int timeoutMs, VideoDeviceFrame*) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 20)));
    return FrameWait::kNone;
  }
};

}  // namespace

MainWndProbe::MainWndProbe() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpszClassName = kProbeClass;
    wc.lpfnWndProc = ProbeProc;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  g_refreshes = 0;
  g_wrongRefreshes = 0;
  hwnd_ = CreateWindowExW(0, kProbeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

MainWndProbe::~MainWndProbe() { DestroyWindow(hwnd_); }
int MainWndProbe::refreshes() const { return g_refreshes; }
int MainWndProbe::wrongRefreshes() const { return g_wrongRefreshes; }

std::vector<VideoDeviceInfo> GeneratedDevices::List() { return devices_; }

std::unique_ptr<VideoDeviceStream> GeneratedDevices::Open(const std::string&, int, int, std::int64_t) {
  ++opens;
  return std::make_unique<SilentStream>();
}

std::vector<VideoDeviceInfo> TwoCameras() {
  constexpr std::int64_t k30Fps = 333333;
  return {{"/dev/video7", "Cam B", {{1280, 720, {k30Fps}}}},
          {"/dev/video3", "Cam A", {{1920, 1080, {k30Fps}}, {640, 480, {k30Fps}}}}};
}
