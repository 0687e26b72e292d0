#include "platform/kit/controls/datetime/SDateTimePicker.h"

#include <QFontMetrics>

#include <algorithm>

#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {
namespace {

// Field starts in "yyyy-MM-dd HH:mm:ss" and their widths.
constexpr int kStarts[] = {0, 5, 8, 11, 14, 17};
constexpr int kWidths[] = {4, 2, 2, 2, 2, 2};

}  // namespace

SDateTimePicker::SDateTimePicker() : time_(QDateTime::currentDateTime()) {
  time_.setTime(QTime(time_.time().hour(), time_.time().minute(), time_.time().second()));
  SetAttribute(L"focusable", L"1", TRUE);
}

HRESULT SDateTimePicker::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  if (ToLowerW(name) != L"timeenable") return SWindow::SetAttribute(name, value, loading);
  timeEnable_ = ParseKitBool(value);
  field_ = std::min(field_, FieldCount() - 1);
  if (!loading) Invalidate();
  return S_FALSE;
}

void SDateTimePicker::SetTime(const SYSTEMTIME& t) {
  QDateTime dt(QDate(t.wYear, t.wMonth, t.wDay), QTime(t.wHour, t.wMinute, t.wSecond));
  if (!dt.isValid()) return;
  time_ = dt;
  Invalidate();
}

void SDateTimePicker::GetTime(SYSTEMTIME& t) const {
  QDate d = time_.date();
  QTime tm = time_.time();
  t.wYear = static_cast<WORD>(d.year());
  t.wMonth = static_cast<WORD>(d.month());
  t.wDay = static_cast<WORD>(d.day());
  t.wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);  // Sunday is 0
  t.wHour = static_cast<WORD>(tm.hour());
  t.wMinute = static_cast<WORD>(tm.minute());
  t.wSecond = static_cast<WORD>(tm.second());
  t.wMilliseconds = 0;
}

std::wstring SDateTimePicker::GetText() const {
  QString format = timeEnable_ ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd");
  return time_.toString(format).toStdWString();
}

void SDateTimePicker::FieldSpan(int field, int* start, int* end) const {
  *start = kStarts[field];
  *end = kStarts[field] + kWidths[field];
}

void SDateTimePicker::OnDrawContent(IRenderTarget* rt) {
  CRect rc = GetChildrenLayoutRect();
  QString text = QString::fromStdWString(GetText());
  QFontMetrics fm(GetFont()->Font());
  int y = rc.top + (rc.Height() - fm.height()) / 2;
  if (IsFocused()) {
    int s, e;
    FieldSpan(field_, &s, &e);
    int x0 = rc.left + fm.horizontalAdvance(text.left(s));
    int x1 = rc.left + fm.horizontalAdvance(text.left(e));
    rt->FillSolidRect(CRect(x0, y, x1, y + fm.height()), kFieldSelColor);
  }
  rt->DrawText(GetText(), &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void SDateTimePicker::OnLButtonDown(UINT, CPoint pt) {
  SetFocus();
  CRect rc = GetChildrenLayoutRect();
  QString text = QString::fromStdWString(GetText());
  QFontMetrics fm(GetFont()->Font());
  for (int f = 0; f < FieldCount(); ++f) {
    int s, e;
    FieldSpan(f, &s, &e);
    // A point up to the next field's start belongs to this field.
    int right = rc.left + fm.horizontalAdvance(text.left(std::min<int>(e + 1, text.size())));
    if (pt.x < right || f == FieldCount() - 1) {
      field_ = f;
      break;
    }
  }
  typed_ = 0;
  Invalidate();
}

void SDateTimePicker::Step(int delta) {
  switch (field_) {
    case kYear: time_ = time_.addYears(delta); break;
    case kMonth: time_ = time_.addMonths(delta); break;
    case kDay: time_ = time_.addDays(delta); break;
    case kHour: time_ = time_.addSecs(3600LL * delta); break;
    case kMinute: time_ = time_.addSecs(60LL * delta); break;
    default: time_ = time_.addSecs(delta); break;
  }
  Invalidate();
}

void SDateTimePicker::Type(int digit) {
  QDate d = time_.date();
  QTime t = time_.time();
  int values[] = {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
  int v = typed_ == 0 ? digit : values[field_] * 10 + digit;
  ++typed_;
  values[field_] = v;
  QDateTime next(QDate(values[0], values[1], values[2]), QTime(values[3], values[4], values[5]));
  if (next.isValid()) time_ = next;
  // A full field moves on to the next one.
  if (typed_ >= kWidths[field_]) {
    typed_ = 0;
    field_ = std::min(field_ + 1, FieldCount() - 1);
  }
  Invalidate();
}

void SDateTimePicker::OnKeyDown(UINT vk, UINT, UINT) {
  switch (vk) {
    case VK_LEFT: field_ = std::max(0, field_ - 1); break;
    case VK_RIGHT: field_ = std::min(FieldCount() - 1, field_ + 1); break;
    case VK_UP: Step(1); break;
    case VK_DOWN: Step(-1); break;
    default: SetMsgHandled(FALSE); return;
  }
  typed_ = 0;
  Invalidate();
}

void SDateTimePicker::OnChar(UINT ch, UINT, UINT) {
  if (ch < '0' || ch > '9') {
    SetMsgHandled(FALSE);
    return;
  }
  Type(static_cast<int>(ch - '0'));
}

BOOL SDateTimePicker::OnMouseWheel(UINT, short delta, CPoint) {
  Step(delta > 0 ? 1 : -1);
  return TRUE;
}

void RegisterDateTimeControls(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SDateTimePicker>(); }

}  // namespace SOUI
