#pragma once
// A video-capture device as a source. Lists map display names to values, in the byte order of the
// names.
//
// Threading: user-interface thread only.
#include <map>
#include <string>

#include "engine/sources/IRecSrc.h"

class IRecSrcDShow : public IRecSrc {
 public:
  // The handle under which the camera window receives the frames (0: none).
  virtual void SetTransportImageData(int handle) = 0;
  virtual void ShowVideoConfig() = 0;
  virtual void SetVideoDeviceId(std::string id) = 0;
  virtual void SetResolution(std::string resolution) = 0;
  virtual void SetResType(int type) = 0;
  virtual void SetFrameInterval(int interval) = 0;
  virtual void SetActive(bool on) = 0;
  virtual void SetDeactivateWhenNotShowing(bool on) = 0;
  virtual std::string GetVideoDeviceId() = 0;
  virtual std::string GetResolution() = 0;
  virtual int GetFrameInterval() = 0;
  virtual int GetResType() = 0;
  virtual bool GetActive() = 0;
  virtual bool GetDeactivateWhenNotShowing() = 0;
  virtual std::map<std::string, std::string> GetVideoDeviceList() = 0;
  virtual std::map<std::string, std::string> GetResolutionList() = 0;
  virtual std::map<std::string, int> GetFrameIntervalList() = 0;
  virtual std::map<std::string, int> GetResTypeList() = 0;
};
