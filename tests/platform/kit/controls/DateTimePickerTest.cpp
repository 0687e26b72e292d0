#include "platform/kit/controls/datetime/SDateTimePicker.h"
#include "tests/platform/kit/controls/controls_fixture.h"

using namespace SOUI;
using kit_test::ControlsTest;

namespace {

TEST_F(ControlsTest, DateTimePickerStepsAndTypesItsFields) {
  Add(L"<dateTimePicker name=\"dtp_start\" pos=\"10,10,@210,@36\" timeEnable=\"1\"/>");
  auto* dtp = Find<SDateTimePicker>(L"dtp_start");
  ASSERT_TRUE(dtp);
  SYSTEMTIME t{2026, 12, 0, 31, 23, 59, 58, 0};
  dtp->SetTime(t);
  EXPECT_EQ(dtp->GetText(), L"2026-12-31 23:59:58");

  Focus(dtp);
  CRect rc = dtp->GetChildrenLayoutRect();
  Click(QPoint(rc.right - 3, 28));  // past the text's end: the seconds
  EXPECT_EQ(dtp->GetField(), SDateTimePicker::kSecond);
  QTest::keyClick(window, Qt::Key_Up);
  QTest::keyClick(window, Qt::Key_Up);
  EXPECT_EQ(dtp->GetText(), L"2027-01-01 00:00:00");  // carried into every field

  Click(QPoint(rc.left + 2, 28));
  EXPECT_EQ(dtp->GetField(), SDateTimePicker::kYear);
  QTest::keyClick(window, Qt::Key_2);
  QTest::keyClick(window, Qt::Key_0);
  QTest::keyClick(window, Qt::Key_3);
  QTest::keyClick(window, Qt::Key_0);
  EXPECT_EQ(dtp->GetField(), SDateTimePicker::kMonth);
  QTest::keyClick(window, Qt::Key_Down);  // January back to December of the year before
  SYSTEMTIME out{};
  dtp->GetTime(out);
  EXPECT_EQ(out.wYear, 2029);
  EXPECT_EQ(out.wMonth, 12);
  EXPECT_EQ(out.wDay, 1);
  EXPECT_EQ(out.wDayOfWeek, 6);  // 2029-12-01 is a Saturday
}

}  // namespace
