#pragma once
// A plane of one colour as a source (the colour in libobs's 0xAABBGGRR layout).
//
// Threading: user-interface thread only.
#include "engine/sources/IRecSrc.h"

class IRecSrcColor : public IRecSrc {
 public:
  virtual void SetColor(int color) = 0;
  virtual void SetWidth(double width) = 0;
  virtual void SetHeight(double height) = 0;
  virtual int GetColor() = 0;
  virtual double GetWidth() = 0;
  virtual double GetHeight() = 0;
};
