// CTime: a moment as seconds since 1970 (UTC), read in local time; SYSTEMTIME and the calls
// that fill it. Format uses strftime's codes, always in the C locale, so month and day names
// are English whatever the user's LC_TIME.
#pragma once

#include <base/String.h>
#include <base/TimeSpan.h>
#include <base/WinTypes.h>

#include <compare>
#include <ctime>

#include "platform_baseExport.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;      // 1-12
  WORD wDayOfWeek;  // 0 = Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

// The current local time and the current UTC time.
PLATFORM_BASE_API void GetLocalTime(LPSYSTEMTIME time);
PLATFORM_BASE_API void GetSystemTime(LPSYSTEMTIME time);

class PLATFORM_BASE_API CTime {
public:
  CTime() = default;
  CTime(time_t time) : m_time(time) {}
  // A local date and time; `dst` 1 or 0 forces daylight saving time on or off, -1 finds it.
  CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
  CTime(const SYSTEMTIME& time, int dst = -1);

  static CTime GetCurrentTime();

  time_t GetTime() const { return m_time; }
  int GetYear() const;
  int GetMonth() const;      // 1-12
  int GetDay() const;        // 1-31
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday ... 7 = Saturday
  struct tm* GetLocalTm(struct tm* out) const;
  struct tm* GetGmtTm(struct tm* out) const;
  BOOL GetAsSystemTime(SYSTEMTIME& out) const;

  // strftime codes (%Y, %m, %d, %H, %M, %S, %A, %B, %a, %b, %c, %x, %X...) in local time.
  CString Format(LPCTSTR format) const;
  // The same in UTC.
  CString FormatGmt(LPCTSTR format) const;

  CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
  CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
  CTimeSpan operator-(CTime other) const { return CTimeSpan(m_time - other.m_time); }
  CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
  CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
  bool operator==(const CTime&) const = default;
  auto operator<=>(const CTime&) const = default;

private:
  time_t m_time = 0;
};
