// The converters' way through a text file held in memory: lines as a text-mode read gives them
// (CR LF and LF both end a line, a last line without its end counts), with the line number and
// the byte offset where each begins, and the decimal numbers the file formats write, read in
// the C locale whatever the user's.
#pragma once

#include <common/Saturate.h>

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

class CTextLines {
public:
  explicit CTextLines(std::string_view text) : m_text(text) {}

  /// The next line without its end; false at the end of the text.
  bool Next(std::string_view& line) {
    if (m_nNext >= m_text.size()) return false;
    m_nStart = m_nNext;
    const size_t nEnd = m_text.find('\n', m_nStart);
    const size_t nStop = nEnd == std::string_view::npos ? m_text.size() : nEnd;
    m_nNext = nEnd == std::string_view::npos ? m_text.size() : nEnd + 1;
    line = m_text.substr(m_nStart, nStop - m_nStart);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++m_nLine;
    return true;
  }
  /// The number of the last line returned, from 1.
  int Number() const { return m_nLine; }
  /// The byte offset where the last line returned begins.
  size_t Offset() const { return m_nStart; }

private:
  std::string_view m_text;
  size_t m_nNext = 0;
  size_t m_nStart = 0;
  int m_nLine = 0;
};

/// The columns of a line as ICorekit::GetColStrings gives them (texts between blanks and tabs,
/// never empty), in one pass: a line of megabytes costs its length, not its length squared.
inline void SplitColumns(std::string_view line, std::vector<std::string_view>& columns) {
  columns.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    size_t nEnd = line.find_first_of(" \t", i);
    if (nEnd == std::string_view::npos) nEnd = line.size();
    columns.push_back(line.substr(i, nEnd - i));
    i = nEnd;
  }
}

/// What a number beyond a double's range stands for: 0 for a tiny one (a negative exponent or
/// only zeros before the point), infinity otherwise.
inline double OutOfRangeValue(std::string_view text) {
  const size_t nExponent = text.find_first_of("eE");
  if (nExponent != std::string_view::npos && nExponent + 1 < text.size() && text[nExponent + 1] == '-') return 0.0;
  for (const char c : text.substr(0, nExponent)) {
    if (c == '.' || c < '0' || c > '9') return 0.0;
    if (c != '0') return HUGE_VAL;
  }
  return 0.0;
}

/// The value of the decimal number that begins the text (a sign, digits, a point, digits, an
/// exponent; not "nan" or "inf"), 0 when none begins it; infinite when it exceeds a double.
inline double LeadingDecimal(std::string_view text) {
  bool bNegative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    bNegative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars would also take "nan" and "inf", which no file format here writes.
  if (text.empty() || (text.front() != '.' && (text.front() < '0' || text.front() > '9'))) return 0.0;
  double fValue = 0.0;
  const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), fValue);
  if (r.ec == std::errc::result_out_of_range)
    fValue = OutOfRangeValue(text);
  else if (r.ec != std::errc())
    fValue = 0.0;
  return bNegative ? -fValue : fValue;
}

/// The integer a C library's atoi reads at the start of the text (blanks and tabs, a sign,
/// digits; 0 without digits); false when it lies beyond an int.
inline bool LeadingInt(std::string_view text, int& nValue) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  bool bNegative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    bNegative = text.front() == '-';
    text.remove_prefix(1);
  }
  int64_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (!InLongRange(bNegative ? -n : n)) return false;
  }
  nValue = static_cast<int>(bNegative ? -n : n);
  return true;
}
