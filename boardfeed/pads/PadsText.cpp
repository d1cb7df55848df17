// The PADS reader's token, header, number and circle helpers.
#include "pads/PadsText.h"
#include <corekit/NumberScan.h>

#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

// Splits and checks the text of PADS lines and turns point pairs into circles and hash keys. The
// functions share no state, work on their arguments alone and can be called in any order. The
// header split fills both outputs before it knows whether the keyword is empty, so they count when
// the result is TRUE. Numbers go through CNumberScan, and a token it does not accept gives FALSE
// or a count of zero.
std::vector<CString> PadsTokens(const CString& sLine) {
  std::vector<CString> tokens;
  const std::string& s = sLine.str();
  size_t nPos = 0;
  while (nPos < s.size()) {
    const size_t nStart = s.find_first_not_of(" \t", nPos);
    if (nStart == std::string::npos) break;
    size_t nEnd = s.find_first_of(" \t", nStart);
    if (nEnd == std::string::npos) nEnd = s.size();
    tokens.emplace_back(s.substr(nStart, nEnd - nStart));
    nPos = nEnd;
  }
  return tokens;
}

CString PadsJoin(const std::vector<CString>& tokens) {
  CString sLine;
  for (size_t i = 0; i < tokens.size(); ++i) sLine += (i > 0 ? " " : "") + tokens[i];
  return sLine;
}

BOOL PadsSplitHeader(const CString& sLine, CString& sKeyword, CString& sRest) {
  if (sLine.IsEmpty() || sLine[0] != '*') return FALSE;
  // The search starts past the opening asterisk: in "*PART* x" it finds index 5, which leaves
  // "PART" as the keyword and "x" as the rest.
  const int nEnd = sLine.Find('*', 1);
  if (nEnd < 0) return FALSE;
  sKeyword = sLine.Mid(1, nEnd - 1);
  sKeyword.Trim();
  sKeyword.MakeUpper();
  sRest = sLine.Mid(nEnd + 1);
  sRest.TrimLeft();
  return !sKeyword.IsEmpty();
}

BOOL PadsBeginsWith(const CString& sLine, const char* pszPrefix) {
  return sLine.str().rfind(pszPrefix, 0) == 0;
}

BOOL PadsReal(const CString& sToken, double& dValue) {
  return CNumberScan::Double(sToken.str(), dValue) == NUMBER_OK;
}

int64_t PadsCount(const CString& sToken) {
  long long nCount = 0;
  // A count that is no number counts no line: the lines it would have counted are then read, and
  // each refused with its place, as records of their own.
  const bool bCount = CNumberScan::Int64(sToken.str(), nCount) == NUMBER_OK;
  return bCount && nCount > 0 ? nCount : 0;
}

BOOL PadsIsDigits(const CString& sToken) {
  if (sToken.IsEmpty()) return FALSE;
  for (char ch : sToken.str()) {
    // isdigit is defined for unsigned char values; a negative char passed as it stands would be
    // undefined behaviour.
    if (!std::isdigit(static_cast<unsigned char>(ch))) return FALSE;
  }
  return TRUE;
}

int PadsJustification(const CString& sToken, const char* pszFirst) {
  if (sToken == pszFirst) return 0;
  return sToken == "CENTER" ? 1 : 2;
}

double PadsUnitScale(int nUnit) {
  if (nUnit == 0) return UNITS_PER_INCH;
  return nUnit == 1 ? UNITS_PER_MM : UNITS_PER_MIL;
}

POINT PadsMidpoint(POINT a, POINT b) {
  return POINT{Midpoint(a.x, b.x), Midpoint(a.y, b.y)};
}

void PadsCirclePolygon(POINT a, POINT b, CPointArray& points) {
  CirclePoints(PadsMidpoint(a, b), IMath::CalDisp(&a, &b) / 2, points);
}

int64_t PadsPositionKey(POINT pt) {
  // Both halves go through uint32_t so that a negative y cannot spread its sign bits over x: (1,
  // -1) becomes 0x00000001FFFFFFFF.
  return static_cast<int64_t>(static_cast<uint32_t>(pt.x)) << 32 | static_cast<uint32_t>(pt.y);
}

BOOL PadsIsCircleType(const CString& sType) {
  return sType == "CIRCLE" || sType == "BRDCIR" || sType == "COPCIR" || sType == "CIRCUT" || sType == "KPTCIR";
}

BOOL PadsIsOpenType(const CString& sType) {
  return sType == "OPEN" || sType == "COPOPN";
}

BOOL PadsIsFontLine(const CString& sLine) {
  if (PadsBeginsWith(sLine, "Regular <") && sLine.Right(1) == ">") return TRUE;
  const std::string& s = sLine.str();
  const size_t nComma = s.find(",H=");
  // In "Regular,H=114,D=22 face" the comma is at 7 and the first blank comes later, so the letters
  // before it are checked next. A line without a blank passes too, since npos is greater than the
  // comma's index.
  if (nComma == std::string::npos || nComma == 0 || s.find(' ') < nComma) return FALSE;
  return std::all_of(s.begin(), s.begin() + static_cast<long>(nComma),
                     [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; });
}
