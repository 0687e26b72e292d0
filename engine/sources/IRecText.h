#pragma once
// A text, or the current time in a format, as a source. Texts are UTF-8. A font text is a list of
// key:value pairs separated by ";" with the keys face, style, size and flags.
//
// Threading: user-interface thread only.
#include <string>

#include "engine/sources/IRecSrc.h"

class IRecText : public IRecSrc {
 public:
  virtual void SetText(const char* text) = 0;
  virtual void SetFont(const char* fontText) = 0;
  virtual void SetWrap(bool wrap) = 0;
  virtual void SetColor(int color) = 0;
  virtual void SetBkColor(int color) = 0;
  virtual void SetTimeFormat(const char* format, bool enable) = 0;
  virtual bool GetTimeFormatEnable() = 0;
  virtual bool GetWrap() = 0;
  virtual std::string GetText() = 0;
  virtual std::string GetTimeFormatText() = 0;
  virtual std::string GetFont() = 0;
  virtual int GetColor() = 0;
  virtual int GetBkColor() = 0;
};
