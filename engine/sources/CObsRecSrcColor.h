#pragma once
// The colour source over "color_source": the background of the watermark preview.
//
// Threading: user-interface thread only.
#include "engine/sources/CObsRecSrcBase.h"
#include "engine/sources/IRecSrcColor.h"

class CObsRecSrcColor : public CObsRecSrcBase<IRecSrcColor> {
 public:
  CObsRecSrcColor();

  int GetType() override;
  IRecSrc* Clone() override;

  void SetColor(int color) override;
  void SetWidth(double width) override;
  void SetHeight(double height) override;
  int GetColor() override;
  double GetWidth() override;
  double GetHeight() override;
};

IRecSrc* CreateColorSource();
