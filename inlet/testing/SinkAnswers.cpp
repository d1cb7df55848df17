// The shared answers of the test images.
#include "SinkAnswers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <common/BoardUnits.h>

namespace {
// Keeps a table indexed by D-code that Define fills and the two queries read, with codes outside
// it counting as undefined. Unit conversion clamps to the int range, and the error log stops
// growing after its closing mark.
constexpr size_t kLogLimit = 100;
constexpr int kFirstCode = 10;
}  // namespace

CSinkAnswers::CSinkAnswers() : m_format(kDefaultFileFormat) {}

int CSinkAnswers::Define(int nDCode, bool bCircle) {
  // An empty table gives 10; after D12 its size is 13, so 13 comes next.
  if (nDCode < 0) nDCode = std::max(kFirstCode, static_cast<int>(m_defined.size()));
  if (static_cast<size_t>(nDCode) >= m_defined.size()) m_defined.resize(static_cast<size_t>(nDCode) + 1);
  m_defined[static_cast<size_t>(nDCode)] = bCircle ? 2 : 1;
  return nDCode;
}

int CSinkAnswers::IsApertureDefined(int nDCode) {
  return nDCode >= 0 && static_cast<size_t>(nDCode) < m_defined.size() && m_defined[static_cast<size_t>(nDCode)] != 0;
}

int CSinkAnswers::IsCircleDCode(int nDCode) {
  return nDCode >= 0 && static_cast<size_t>(nDCode) < m_defined.size() && m_defined[static_cast<size_t>(nDCode)] == 2;
}

LONG CSinkAnswers::FormatValue(double fValue, UINT nUnit) {
  static constexpr double kFactors[] = {UNITS_PER_INCH, UNITS_PER_MM, UNITS_PER_MIL};
  const double fBoard = std::round(fValue * (nUnit < 3 ? kFactors[nUnit] : 1.0));
  // Written negated so that NaN, which fails every comparison, returns here and never reaches the
  // cast.
  if (!(fBoard > INT_MIN)) return INT_MIN;
  if (!(fBoard < INT_MAX)) return INT_MAX;
  return static_cast<LONG>(fBoard);
}

void CSinkAnswers::InputErrorLog(const char* pszText) {
  if (m_log.size() < kLogLimit)
    m_log.emplace_back(pszText);
  else if (m_log.size() == kLogLimit)
    m_log.emplace_back("... ...");
}
