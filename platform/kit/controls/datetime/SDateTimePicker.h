#pragma once
// "dateTimePicker": a date ("yyyy-MM-dd") and, with "timeEnable", a time ("HH:mm:ss") shown as
// fields. A click picks the field under the mouse, Left/Right move between fields, Up/Down and
// the wheel step the picked field (carrying into the others, as a calendar does) and digits type
// a new value into it.
//
// Threading: user-interface thread only.
#include <QDateTime>

#include "platform/kit/window/SWindow.h"
#include "platform/win32/shell/file_time.h"

namespace SOUI {

class SDateTimePicker : public SWindow {
  SOUI_CLASS_NAME_EX(SDateTimePicker, SWindow, L"dateTimePicker", Window)
 public:
  enum Field { kYear, kMonth, kDay, kHour, kMinute, kSecond };
  SDateTimePicker();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;

  void SetTime(const SYSTEMTIME& time);
  void GetTime(SYSTEMTIME& time) const;
  int GetField() const { return field_; }
  // The shown text and the [start, end) of each field in it.
  std::wstring GetText() const;

 protected:
  void OnDrawContent(IRenderTarget* rt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt) override;
  UINT OnGetDlgCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

 private:
  int FieldCount() const { return timeEnable_ ? 6 : 3; }
  void FieldSpan(int field, int* start, int* end) const;
  void Step(int delta);
  void Type(int digit);

  QDateTime time_;
  bool timeEnable_ = false;
  int field_ = kYear;
  int typed_ = 0;  // digits typed into the field so far
};

inline constexpr COLORREF kFieldSelColor = RGBA(0x33, 0x99, 0xFF, 0xFF);

class SObjectFactoryMgr;
void RegisterDateTimeControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
