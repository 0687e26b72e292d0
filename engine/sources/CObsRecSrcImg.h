#pragma once
// The image source over "image_source": image watermarks and the logo. It remembers the pixel
// size of the last picture file given to it, as the picture loader reads it (0 x 0 for a file it
// cannot read), and reports that size when it has one.
//
// Threading: user-interface thread only.
#include "engine/sources/CObsRecSrcBase.h"
#include "engine/sources/IRecSrcImg.h"

class CObsRecSrcImg : public CObsRecSrcBase<IRecSrcImg> {
 public:
  CObsRecSrcImg();

  int GetType() override;
  std::pair<int, int> GetSize() override;
  IRecSrc* Clone() override;

  void SetFile(std::string path) override;
  void SetUnload(bool unload) override;
  std::string GetFile() override;
  bool GetUnload() override;

 private:
  int width_ = 0;
  int height_ = 0;
};

IRecSrc* CreateImageSource();
