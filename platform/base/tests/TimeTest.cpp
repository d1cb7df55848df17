// CTime and CTimeSpan: local dates, arithmetic, and Format in the C locale.
#include <base/Base.h>

#include <gtest/gtest.h>

#include <clocale>

TEST(Time, LocalDateReadsBackAndFormats) {
  const CTime t(2024, 3, 5, 14, 7, 9);
  EXPECT_EQ(t.GetYear(), 2024);
  EXPECT_EQ(t.GetMonth(), 3);
  EXPECT_EQ(t.GetDay(), 5);
  EXPECT_EQ(t.GetHour(), 14);
  EXPECT_EQ(t.GetMinute(), 7);
  EXPECT_EQ(t.GetSecond(), 9);
  EXPECT_EQ(t.GetDayOfWeek(), 3);  // a Tuesday; 1 is Sunday
  EXPECT_EQ(t.Format("%A, %B %d, %Y at %H:%M:%S"), "Tuesday, March 05, 2024 at 14:07:09");
  EXPECT_EQ(t.Format(""), "");
  SYSTEMTIME st{};
  ASSERT_TRUE(t.GetAsSystemTime(st));
  // The round trip can compare equal because the time is built from whole seconds, so no fraction
  // is lost on the way through SYSTEMTIME.
  EXPECT_EQ(CTime(st), t);
}

TEST(Time, FormatStaysInTheCLocaleWhateverLcTime) {
  // A failed setlocale returns null and leaves the locale as it was, so skipping here needs no
  // restore.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
  const CTime t(2023, 12, 31, 23, 59, 58);
  const CString text = t.Format("%A %B %a %b %p");
  const CString gmt = CTime(0).FormatGmt("%A %d %B %Y %H:%M:%S");
  // The locale is process-wide, so it is put back before the checks, after both strings were
  // formatted under the German one.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text, "Sunday December Sun Dec PM");
  EXPECT_EQ(gmt, "Thursday 01 January 1970 00:00:00");
}

TEST(Time, SpansAndArithmetic) {
  const CTimeSpan span(1, 2, 3, 4);
  // 1 * 86400 + 2 * 3600 + 3 * 60 + 4 = 93784; the totals below drop the remainder, 93784 / 60
  // giving 1563 and 93784 / 3600 giving 26.
  EXPECT_EQ(span.GetTotalSeconds(), 93784);
  EXPECT_EQ(span.GetDays(), 1);
  EXPECT_EQ(span.GetHours(), 2);
  EXPECT_EQ(span.GetMinutes(), 3);
  EXPECT_EQ(span.GetSeconds(), 4);
  EXPECT_EQ(span.GetTotalMinutes(), 1563);
  EXPECT_EQ(span.GetTotalHours(), 26);
  const CTimeSpan back = -span;
  // The sign carries into the parts: -26 whole hours leave -2 after the full day is taken out.
  EXPECT_EQ(back.GetHours(), -2);

  const CTime start(1000000);
  const CTime later = start + span;
  EXPECT_EQ(later.GetTime(), 1000000 + 93784);
  EXPECT_EQ(later - start, span);
  EXPECT_EQ(later - span, start);
  EXPECT_LT(start, later);
  EXPECT_NE(start, later);
  const CTime now = CTime::GetCurrentTime();
  EXPECT_GE(now.GetYear(), 2024);
}
