#pragma once
// The memo of a text source: colours, wrapping, the clock format, the font text and the text
// (UTF-8).
#include "modes/memo/IMemoSrcBase.h"

class CMemoText : public MemoSrcOf<CMemoText, MemoText, RecSrcText> {
 public:
  CMemoText(IRecTask* task, IRecSrc* source);

  int Save(pugi::xml_node parent) override;
  int Load(pugi::xml_node node) override;

  bool GetTimeEnable() const { return timeEnable_; }
  const std::string& GetText() const { return text_; }
  const std::string& GetTimeFormat() const { return timeFormat_; }

 protected:
  // A clock text keeps the source's own text.
  bool Configure(IRecTask* task, IRecSrc* source, bool added) override;

 private:
  bool timeEnable_ = false;
  bool wordWrap_ = false;
  std::string text_;
  std::string timeFormat_;
  std::string font_;
  int color1_ = 0;
  int color2_ = 0;
};
