#include "engine/enum/monitor_enum.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

#include "engine/enum/GpuAdapterList.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/RecSrcType.h"

namespace {

constexpr wchar_t kNumberedMonitorFormat[] = L"显示器%d";
constexpr wchar_t kDisplayDevicePrefix[] = L"\\\\.\\DISPLAY";
constexpr wchar_t kMonitorWord[] = L"显示器";
constexpr DWORD kMonitorInfoSize = sizeof(MONITORINFO);

// A monitor source made by the engine for one query, destroyed with the query.
class TemporaryMonitorSource {
 public:
  explicit TemporaryMonitorSource(const SourceSettingApplier& applySettings)
      : source_(CObsEngine::GetInstance()->CreateSource(RecSrcMonitor)) {
    if (source_ && applySettings) applySettings(source_);
  }
  ~TemporaryMonitorSource() { CObsEngine::GetInstance()->DestroySource(&source_); }
  TemporaryMonitorSource(const TemporaryMonitorSource&) = delete;
  TemporaryMonitorSource& operator=(const TemporaryMonitorSource&) = delete;

  IRecSrcMonitor* get() const { return dynamic_cast<IRecSrcMonitor*>(source_); }

 private:
  IRecSrc* source_;
};

// "<label>: <W>x<H> @ <X>,<Y>" -> {X, Y, X + W, Y + H}; false when a separator is missing.
bool ParseMonitorRect(std::string name, RECT* rect) {
  std::erase(name, ' ');
  if (name.empty()) return false;
  const size_t colon = name.find(':');
  if (colon == std::string::npos) return false;
  const std::string rest = name.substr(colon + 1);
  const size_t at = rest.find('@');
  if (at == std::string::npos) return false;
  const std::string size = rest.substr(0, at), pos = rest.substr(at + 1);
  const size_t x = size.find('x'), comma = pos.find(',');
  if (x == std::string::npos || comma == std::string::npos) return false;
  const int w = std::atoi(size.substr(0, x).c_str()), h = std::atoi(size.substr(x + 1).c_str());
  const int left = std::atoi(pos.substr(0, comma).c_str()), top = std::atoi(pos.substr(comma + 1).c_str());
  *rect = RECT{left, top, left + w, top + h};
  return true;
}

std::wstring OutputName(const DXGI_OUTPUT_DESC& output) {
  std::wstring name = output.DeviceName;
  const std::wstring prefix = kDisplayDevicePrefix;
  const size_t at = name.find(prefix);
  if (at != std::wstring::npos) name.replace(at, prefix.size(), kMonitorWord);
  return name;
}

BOOL CollectMonitorInfo(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = kMonitorInfoSize;
  GetMonitorInfoW(monitor, &info);
  reinterpret_cast<std::vector<MONITORINFO>*>(data)->push_back(info);
  return TRUE;
}

std::vector<MONITORINFO> ListDisplays() {
  std::vector<MONITORINFO> displays;
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitorInfo, reinterpret_cast<LPARAM>(&displays));
  return displays;
}

RECT RectOf(const std::map<int, RECT>& rects, int index) {
  auto it = rects.find(index);
  return it == rects.end() ? RECT{0, 0, 0, 0} : it->second;
}

}  // namespace

std::wstring NumberedMonitorName(int monitorIndex) {
  wchar_t name[32];
  std::swprintf(name, 32, kNumberedMonitorFormat, monitorIndex + 1);
  return name;
}

std::map<int, RECT> ParseObsMonitorList(const SourceSettingApplier& applySettings) {
  std::map<int, RECT> rects;
  TemporaryMonitorSource temp(applySettings);
  if (!temp.get()) return rects;
  for (const auto& [name, index] : temp.get()->GetMonitorList()) {
    RECT r{};
    if (!ParseMonitorRect(name, &r)) return {};
    rects.emplace(index, r);
  }
  return rects;
}

std::map<std::wstring, int> GetMonitorList(bool compatibleMode, int adapterIndex,
                                           const SourceSettingApplier& applySettings) {
  std::map<std::string, int> list;
  std::map<int, RECT> rects;
  {
    TemporaryMonitorSource temp(nullptr);
    if (temp.get()) {
      temp.get()->SetCompatibleMode(compatibleMode);
      list = temp.get()->GetMonitorList();
    }
    rects = ParseObsMonitorList(applySettings);
  }
  const std::map<int, DXGI_OUTPUT_DESC> outputs = GetAdapterOutputs(adapterIndex);
  std::map<std::wstring, int> names;
  for (const auto& [display, index] : list) {
    if (compatibleMode || outputs.empty()) {
      names.emplace(NumberedMonitorName(index), index);
      continue;
    }
    const RECT rect = RectOf(rects, index);
    for (const auto& [ordinal, output] : outputs) {
      if (EqualRect(&output.DesktopCoordinates, &rect)) {
        names.emplace(OutputName(output), index);
        break;
      }
    }
  }
  return names;
}

std::map<int, DXGI_OUTPUT_DESC> GetAdapterOutputs(int adapterIndex) {
  std::map<int, DXGI_OUTPUT_DESC> outputs;
  if (adapterIndex < 0) return outputs;
  GpuAdapterList adapters;
  const std::vector<DXGI_OUTPUT_DESC> list = adapters.GetOutputs(static_cast<unsigned>(adapterIndex));
  for (size_t i = 0; i < list.size(); ++i) outputs[static_cast<int>(i)] = list[i];
  adapters.Release();
  return outputs;
}

int DisplayToObsMonitorIndex(unsigned displayPosition, const SourceSettingApplier& applySettings) {
  const std::vector<MONITORINFO> displays = ListDisplays();
  const std::map<int, RECT> rects = ParseObsMonitorList(applySettings);
  if (displayPosition < displays.size()) {
    for (const auto& [index, rect] : rects)
      if (EqualRect(&rect, &displays[displayPosition].rcMonitor)) return index;
  }
  return static_cast<int>(displayPosition);
}

int ObsToDisplayMonitorIndex(IRecSrcMonitor* source, const SourceSettingApplier& applySettings) {
  if (!source) return 0;
  const RECT rect = RectOf(ParseObsMonitorList(applySettings), source->GetMonitor());
  const std::vector<MONITORINFO> displays = ListDisplays();
  for (size_t i = 0; i < displays.size(); ++i)
    if (EqualRect(&displays[i].rcMonitor, &rect)) return static_cast<int>(i);
  return 0;
}
