#pragma once
// The three kinds of watermark and the clock formats a time watermark may show. A kind follows
// from the memo: a picture memo is an image, a text memo a time watermark when its clock is on and
// a text otherwise. The formats are fixed tables, so a row can be drawn before any dialog opened.
//
// Threading: any thread (the tables are constant).
#include <string>
#include <vector>

class IMemoRec;

enum WtmrkKind : int {
  WtmrkText = 0,
  WtmrkImage = 1,
  WtmrkTime = 2,
  WtmrkNone = -9999,
};

WtmrkKind WtmrkKindOf(IMemoRec* memo);

struct WtmrkTimeFormats {
  // The display texts in the order the editor offers them (by UTF-16 code unit).
  static std::vector<std::wstring> DisplayTexts();
  // Empty for a text that is no display text / no format.
  static std::wstring FormatOfDisplay(const std::wstring& display);
  static std::wstring DisplayOfFormat(const std::wstring& format);
};
