#pragma once
// The video-device source over "dshow_input". Its size is the chosen resolution. Releasing it
// only switches the device off and keeps its libobs source; destroying it switches the device
// off and removes the source.
//
// Threading: user-interface thread only.
#include "engine/sources/CObsRecSrcBase.h"
#include "engine/sources/IRecSrcDShow.h"

class CObsRecSrcDShow : public CObsRecSrcBase<IRecSrcDShow> {
 public:
  CObsRecSrcDShow();
  ~CObsRecSrcDShow() override;

  int GetType() override;
  std::pair<int, int> GetSize() override;
  // A new source, switched off, with this one's device, resolution and resolution type.
  IRecSrc* Clone() override;
  void ReleaseObsSrc() override;

  void SetTransportImageData(int handle) override;
  void ShowVideoConfig() override;
  void SetVideoDeviceId(std::string id) override;
  void SetResolution(std::string resolution) override;
  void SetResType(int type) override;
  void SetFrameInterval(int interval) override;
  // Presses "activate" only when the source's "active" setting differs from `on`.
  void SetActive(bool on) override;
  void SetDeactivateWhenNotShowing(bool on) override;
  std::string GetVideoDeviceId() override;
  std::string GetResolution() override;
  int GetFrameInterval() override;
  int GetResType() override;
  bool GetActive() override;
  bool GetDeactivateWhenNotShowing() override;
  std::map<std::string, std::string> GetVideoDeviceList() override;
  std::map<std::string, std::string> GetResolutionList() override;
  std::map<std::string, int> GetFrameIntervalList() override;
  std::map<std::string, int> GetResTypeList() override;

  // The first device by display name with its resolution whose name sorts last, switched off;
  // false when there is no device or it lists no resolution.
  bool SelectDefaultDevice();

 private:
  void PressButton(const char* name);

  bool active_ = false;
};

// The creator the source factory registers for RecSrcDShow: a source with its default device.
IRecSrc* CreateVideoDeviceSource();
