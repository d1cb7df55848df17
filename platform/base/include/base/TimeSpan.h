// CTimeSpan: a signed count of seconds, read as days, hours, minutes and seconds.
#pragma once

#include <base/WinTypes.h>

#include <ctime>

// Holds one signed count of seconds and derives the larger units from it by integer division,
// which truncates toward zero. Hours, minutes and seconds are what is left after subtracting the
// next larger total, so the parts add up to the span again, negative spans included.
class CTimeSpan {
public:
  CTimeSpan() = default;
  CTimeSpan(time_t seconds) : m_span(seconds) {}
  // Parts may exceed their usual range: (1, 25, 0, 0) gives 176400 seconds, read back as 2 days
  // and 1 hour.
  CTimeSpan(LONG days, int hours, int minutes, int seconds)
      : m_span(((static_cast<time_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}

  LONGLONG GetDays() const { return m_span / (24 * 3600); }
  LONGLONG GetTotalHours() const { return m_span / 3600; }
  LONGLONG GetTotalMinutes() const { return m_span / 60; }
  LONGLONG GetTotalSeconds() const { return m_span; }
  // The components below the next larger unit (0-23, 0-59, 0-59; negative for a negative span).
  LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
  LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
  // For -90 seconds the total is -1 minute, which leaves -30 here.
  LONG GetSeconds() const { return static_cast<LONG>(m_span - GetTotalMinutes() * 60); }
  time_t GetTimeSpan() const { return m_span; }

  CTimeSpan operator+(CTimeSpan other) const { return CTimeSpan(m_span + other.m_span); }
  CTimeSpan operator-(CTimeSpan other) const { return CTimeSpan(m_span - other.m_span); }
  CTimeSpan& operator+=(CTimeSpan other) { m_span += other.m_span; return *this; }
  CTimeSpan& operator-=(CTimeSpan other) { m_span -= other.m_span; return *this; }
  CTimeSpan operator-() const { return CTimeSpan(-m_span); }
  bool operator==(const CTimeSpan&) const = default;
  auto operator<=>(const CTimeSpan&) const = default;

private:
  time_t m_span = 0;
};
