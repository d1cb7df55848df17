// The field and number rules of an Allegro extract.
#include "allegro/CadenceValues.h"
#include <corekit/NumberScan.h>

#include "allegro/CadenceRecords.h"

#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

// Splits an extract line into fields and turns those fields into lengths, heights, degrees, tag
// numbers and outlines. Lengths, heights and degrees go through CadenceNumber, whose NaN for
// unreadable text then fails the FitsLong check, so one false result covers both bad text and a
// value out of range. On false the output argument keeps its old value, and the caller must test
// the result before using it.
void SplitCadenceLine(std::string_view sLine, CadenceFields& fields) {
  fields.clear();
  size_t nStart = 0;
  for (;;) {
    const size_t nMark = sLine.find('!', nStart);
    if (nMark == std::string_view::npos) {
      if (nStart < sLine.size() || nStart == 0) fields.emplace_back(sLine.substr(nStart));
      return;
    }
    fields.emplace_back(sLine.substr(nStart, nMark - nStart));
    nStart = nMark + 1;
  }
}

const std::string& CadenceField(const CadenceFields& fields, size_t nIndex) {
  // The static text outlives the call, so the reference returned for a missing field stays valid;
  // one to a present field lasts only until the vector is refilled.
  static const std::string sEmpty;
  return nIndex < fields.size() ? fields[nIndex] : sEmpty;
}

std::vector<std::string> SplitCadenceTag(const std::string& sTag) {
  // Starting with one part means an empty tag still gives one empty part, so the first part can be
  // read without a size check.
  std::vector<std::string> parts(1);
  for (char ch : sTag) {
    if (ch == ' ' || ch == '\t')
      parts.emplace_back();
    else
      parts.back() += ch;
  }
  return parts;
}

double CadenceNumber(const std::string& sText) {
  double dValue = 0.0;
  const NUMBER_SCAN eResult = CNumberScan::Double(sText, dValue);
  if (eResult == NUMBER_EMPTY) return 0.0;  // extracts leave a zero height, angle or offset empty
  return eResult == NUMBER_OK ? dValue : NAN;
}

bool CadenceBlank(const std::string& sText) {
  return sText.find_first_not_of(" \t") == std::string::npos;
}

bool CadenceLength(const std::string& sText, double dScale, LONG& nOut) {
  const double d = CadenceNumber(sText) * dScale;
  if (!FitsLong(d)) return false;
  nOut = IMath::Long(d);
  return true;
}

namespace {

bool EndsWith(const std::string& s, std::string_view sSuffix) {
  return s.size() >= sSuffix.size() && s.compare(s.size() - sSuffix.size(), sSuffix.size(), sSuffix) == 0;
}

bool Truncated(double d, LONG& nOut) {
  if (!FitsLong(d)) return false;
  nOut = TruncTo<LONG>(d);
  return true;
}

}  // namespace

bool CadenceHeight(const std::string& sText, double dScale, LONG& nOut) {
  const std::string sUpper = CadenceUpper(sText);
  struct Suffix {
    std::string_view sSuffix;
    double dUnits;
  };
  // "2MM" leaves "2", which is multiplied by UNITS_PER_MM and not by dScale. A bare "MM" leaves an
  // empty number and gives height 0.
  for (const Suffix& suffix :
       {Suffix{"MM", UNITS_PER_MM}, Suffix{"MIL", UNITS_PER_MIL}, Suffix{"INCH", UNITS_PER_INCH}}) {
    if (!EndsWith(sUpper, suffix.sSuffix)) continue;
    const std::string sNumber = sUpper.substr(0, sUpper.size() - suffix.sSuffix.size());
    return Truncated(CadenceNumber(sNumber) * suffix.dUnits, nOut);
  }
  return CadenceLength(sText, dScale, nOut);
}

bool CadenceDegrees(const std::string& sText, bool bRound, int& nOut) {
  const double d = CadenceNumber(sText);
  if (!FitsLong(d)) return false;
  nOut = bRound ? IMath::Long(d) : TruncTo<int>(d);
  return true;
}

int CadenceTagNumber(const std::string& sText) {
  int nValue = 0;
  return CNumberScan::Int(sText, nValue, 0) == NUMBER_OK ? nValue : -1;
}

std::string CadenceUpper(std::string s) {
  // toupper is undefined for negative values, which a plain char above 127 may have, hence the
  // cast.
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

std::vector<POINT> RectangleCorners(POINT a, POINT b) {
  return {a, {a.x, b.y}, b, {b.x, a.y}, a};
}

std::vector<std::vector<POINT>> SizedShapeLines(int nKind, POINT c, LONG nW, LONG nH) {
  // An odd size loses one unit: nW = 5 gives nHalfW = 2, so a diamond spans 4.
  const LONG nHalfW = nW / 2;
  const LONG nHalfH = nH / 2;
  const auto at = [c](LONG dx, LONG dy) { return POINT{SatAdd(c.x, dx), SatAdd(c.y, dy)}; };
  switch (nKind) {
    case CADENCE_DIAMOND: return {{at(-nHalfW, 0), at(0, -nHalfH), at(nHalfW, 0), at(0, nHalfH), at(-nHalfW, 0)}};
    case CADENCE_CROSS: return {{at(-nHalfW, 0), at(nHalfW, 0)}, {at(0, -nHalfH), at(0, nHalfH)}};
    // The base runs through c and the apex lies the full nH away, so c is not the middle of the
    // height.
    case CADENCE_TRIANGLE: return {{at(-nHalfW, 0), at(nHalfW, 0), at(0, nH), at(-nHalfW, 0)}};
    default: return {RectangleCorners(at(-nHalfW, -nHalfH), at(nHalfW, nHalfH))};
  }
}
