// The value rules of a CADIF file, each checked before a number becomes a board value.
#include "cadif/CadifValues.h"
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>

#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

bool CadifLength(const CString& sText, LONG& nValue) {
  double dValue = 0.0;
  if (CNumberScan::Double(sText.str(), dValue) != NUMBER_OK) return false;
  const double d = dValue * CADIF_UNITS;
  if (!FitsLong(std::round(d))) return false;
  nValue = IMath::Long(d);
  return true;
}

bool CadifInt(const CString& sText, int& nValue) {
  return CNumberScan::Int(sText.str(), nValue) == NUMBER_OK;
}

bool CadifDegrees(const CString& sText, int& nValue) {
  double dValue = 0.0;
  if (CNumberScan::Double(sText.str(), dValue) != NUMBER_OK || !FitsLong(dValue)) return false;
  nValue = IMath::Long(dValue);
  return true;
}

bool CadifScaled(const CString& sMantissa, const CString& sExponent, double& dValue) {
  int nMantissa = 0;
  int nExponent = 0;
  if (!CadifInt(sMantissa, nMantissa) || !CadifInt(sExponent, nExponent)) return false;
  if (nExponent == 0 || nExponent > 10 || nExponent < -10)
    dValue = nMantissa;
  else
    dValue = nMantissa * std::pow(10.0, nExponent);
  return true;
}

CADIF_ARC_CENTRE CadifArcCentre(POINT p1, POINT p2, double dAngle, POINT& centre) {
  if (dAngle == 0.0) return CADIF_ARC_NONE;
  const double mx = (static_cast<double>(p1.x) + p2.x) / 2.0;
  const double my = (static_cast<double>(p1.y) + p2.y) / 2.0;
  double cx = mx;
  double cy = my;
  if (dAngle != 180.0) {
    const double t = std::tan(std::fabs(dAngle) * PI_DOUBLE / 360.0);
    // A whole turn (or several) has no chord to find a centre from.
    if (!std::isfinite(t) || std::fabs(t) < 1e-9) return CADIF_ARC_BAD;
    double dx = (static_cast<double>(p2.y) - p1.y) / (2.0 * t);
    double dy = (static_cast<double>(p1.x) - p2.x) / (2.0 * t);
    if (dAngle >= 0.0) {
      dx = -dx;
      dy = -dy;
    }
    cx += dx;
    cy += dy;
  }
  if (!FitsLong(std::round(cx)) || !FitsLong(std::round(cy))) return CADIF_ARC_BAD;
  centre = {IMath::Long(cx), IMath::Long(cy)};
  return CADIF_ARC_OK;
}

CCadifBox CadifBoxOf(const std::vector<POINT>& points) {
  const POINT& a = points[0];
  const POINT& c = points[1];
  return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

int CadifIdHint(const CString& sId, int nSkip) {
  if (nSkip < 0 || sId.GetLength() <= nSkip) return 0;
  // Only a hint: the id found there is compared whole, so an id of another shape reads as none.
  const std::string_view sTail = std::string_view(sId.str()).substr(static_cast<size_t>(nSkip));
  return CLenientNumber::IntOr(sTail, 0);  // lenient: only a hint, the id is compared whole
}
