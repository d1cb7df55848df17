// Identification of extended Gerber files: the file's own format statements when it has both,
// otherwise a guess of digits and unit from the size of its drawing.
#include "GerberImport.h"

#include "reader/ExtentProbe.h"
#include "reader/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMostIntegerDigits = 5;

}  // namespace

int CGerberImport::Identify(const char* pszFileName, int nUnitHint, bool& bStated, _FILE_FORMAT_INFO* pFormat,
                            IProgressBar* pProgress) {
  m_format.nZeroMode = 0;
  m_nMaxDigits = 0;
  m_nZeroModeSettled = 1;
  ExtentProbe probe(pProgress);
  if (ReadFile(pszFileName, true, true, &probe) != 0) return 0;
  *pFormat = m_format;
  bStated = m_bFormatStated && m_bUnitStated;
  if (bStated) return 1;
  int nInchDecimals = 0;
  int nMetricDecimals = 0;
  double fInchSize = 0.0;
  double fMetricSize = 0.0;
  if (!GuessNumberFormat(probe, kLowestBoardInch, kHighestBoardInch, m_format.nZeroMode, m_nMaxDigits, nInchDecimals,
                         nMetricDecimals, fInchSize, fMetricSize))
    return 0;
  if (nUnitHint == 0 || nUnitHint == 1)
    pFormat->nUnit = nUnitHint;
  else
    pFormat->nUnit = std::fabs(fMetricSize - kTypicalBoardInch) < std::fabs(fInchSize - kTypicalBoardInch) ? 1 : 0;
  if (m_format.nZeroMode == 2) return 1;
  pFormat->nDecimal = pFormat->nUnit ? nMetricDecimals : nInchDecimals;
  pFormat->nIntegar = std::min(m_nMaxDigits - pFormat->nDecimal, kMostIntegerDigits);
  return pFormat->nIntegar < 1 ? 0 : 1;
}
