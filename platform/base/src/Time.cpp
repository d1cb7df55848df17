// CTime and the SYSTEMTIME calls: local time through the C library, text through strftime in
// the C locale.
#include <base/Time.h>

#include <chrono>
#include <locale.h>
#include <string>

namespace {

locale_t TimeLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

tm LocalTm(time_t time) {
  // Zeroed first, so a failed conversion gives defined fields instead of stack contents.
  tm out{};
  localtime_r(&time, &out);
  return out;
}

CString FormatTm(const tm& when, const char* format) {
  if (!format || !*format) return CString();
  // strftime gives 0 both for a buffer too small and for an empty result; the buffer grows a
  // few times, and a format that still yields nothing yields an empty text.
  std::string buffer(256, '\0');
  // The size grows fourfold from 256 bytes, so the eighth and last try has 4194304. The format
  // alone cannot tell the two causes of a zero result apart, hence the fixed limit.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const size_t n = strftime_l(buffer.data(), buffer.size(), format, &when, TimeLocale());
    if (n > 0) return CString(buffer.data(), static_cast<int>(n));
    buffer.resize(buffer.size() * 4);
  }
  return CString();
}

void FillSystemTime(const tm& when, int milliseconds, SYSTEMTIME& out) {
  // tm counts years from 1900 and months from 0, while SYSTEMTIME holds the full year and months
  // from 1.
  out.wYear = static_cast<WORD>(when.tm_year + 1900);
  out.wMonth = static_cast<WORD>(when.tm_mon + 1);
  out.wDayOfWeek = static_cast<WORD>(when.tm_wday);
  out.wDay = static_cast<WORD>(when.tm_mday);
  out.wHour = static_cast<WORD>(when.tm_hour);
  out.wMinute = static_cast<WORD>(when.tm_min);
  out.wSecond = static_cast<WORD>(when.tm_sec);
  out.wMilliseconds = static_cast<WORD>(milliseconds);
}

void CurrentTime(LPSYSTEMTIME out, bool local) {
  if (!out) return;
  // Seconds and milliseconds both come from this one reading; two readings could fall on either
  // side of a second and give a time almost a second off.
  const auto now = std::chrono::system_clock::now();
  const time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  tm when{};
  if (local) {
    localtime_r(&seconds, &when);
  } else {
    gmtime_r(&seconds, &when);
  }
  FillSystemTime(when, static_cast<int>(ms), *out);
}

}  // namespace

void GetLocalTime(LPSYSTEMTIME time) { CurrentTime(time, true); }
void GetSystemTime(LPSYSTEMTIME time) { CurrentTime(time, false); }

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) {
  tm when{};
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving applies; zero or a positive
  // value states it.
  when.tm_isdst = dst;
  // mktime reads the fields as local time and carries those out of range: month 13 becomes January
  // of the next year, and day 0 the last day of the month before. It returns -1 for a time it
  // cannot represent.
  m_time = mktime(&when);
}

CTime::CTime(const SYSTEMTIME& time, int dst)
    : CTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, dst) {}

CTime CTime::GetCurrentTime() { return CTime(std::time(nullptr)); }

int CTime::GetYear() const { return LocalTm(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return LocalTm(m_time).tm_mon + 1; }
int CTime::GetDay() const { return LocalTm(m_time).tm_mday; }
int CTime::GetHour() const { return LocalTm(m_time).tm_hour; }
int CTime::GetMinute() const { return LocalTm(m_time).tm_min; }
int CTime::GetSecond() const { return LocalTm(m_time).tm_sec; }
// tm counts Sunday as 0, so the result runs from 1 for Sunday to 7 for Saturday.
int CTime::GetDayOfWeek() const { return LocalTm(m_time).tm_wday + 1; }

struct tm* CTime::GetLocalTm(struct tm* out) const {
  return out ? localtime_r(&m_time, out) : nullptr;
}

struct tm* CTime::GetGmtTm(struct tm* out) const {
  return out ? gmtime_r(&m_time, out) : nullptr;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& out) const {
  tm when{};
  // On failure the caller's structure is left untouched.
  if (!localtime_r(&m_time, &when)) return FALSE;
  // m_time has no part finer than a second, so the milliseconds are zero.
  FillSystemTime(when, 0, out);
  return TRUE;
}

CString CTime::Format(LPCTSTR format) const {
  return FormatTm(LocalTm(m_time), format);
}

CString CTime::FormatGmt(LPCTSTR format) const {
  tm when{};
  gmtime_r(&m_time, &when);
  return FormatTm(when, format);
}
