#pragma once
// The text source over "text_gdiplus": text and time watermarks.
//
// Threading: user-interface thread only.
#include "engine/sources/CObsRecSrcBase.h"
#include "engine/sources/IRecText.h"
#include "platform/win32/windows/logfont.h"

class CObsRecSrcText : public CObsRecSrcBase<IRecText> {
 public:
  CObsRecSrcText();

  int GetType() override;
  IRecSrc* Clone() override;
  // The size of the text its settings hold now, also right after a change.
  std::pair<int, int> GetSize() override;

  void SetText(const char* text) override;
  // Writes the font keys the text names (others keep their values) in one update of the whole
  // settings.
  void SetFont(const char* fontText) override;
  void SetWrap(bool wrap) override;
  void SetColor(int color) override;
  void SetBkColor(int color) override;
  void SetTimeFormat(const char* format, bool enable) override;
  bool GetTimeFormatEnable() override;
  bool GetWrap() override;
  std::string GetText() override;
  std::string GetTimeFormatText() override;
  // "face:<face>;size:<size>;flags:<flags>"; the style is not part of it.
  std::string GetFont() override;
  int GetColor() override;
  int GetBkColor() override;

  bool GetOutline();
  int GetOutlineSize();
  int GetFontSize();
  std::wstring GetFontFace();
  // A face longer than the record holds is cut to its first LF_FACESIZE - 1 characters.
  LOGFONTW GetLogFont();
};

IRecSrc* CreateTextSource();
