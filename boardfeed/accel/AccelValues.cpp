// Numbers, lengths and points of an ACCEL file.
#include "AccelValues.h"

#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <charconv>
#include <cmath>

namespace {

/// The characters a decimal may hold; from_chars alone would also take "inf" and "nan".
bool IsDecimalText(std::string_view text) {
  // ParseAccelDecimal reads text.front() right after this check, so empty text has to fail here.
  if (text.empty()) return false;
  for (char ch : text) {
    if ((ch < '0' || ch > '9') && ch != '.' && ch != 'e' && ch != 'E' && ch != '+' && ch != '-') return false;
  }
  return true;
}

bool IsUnitWord(const CString& sWord) {
  return AccelUnitFactor(sWord.str()) != 0.0;
}

}  // namespace

bool ParseAccelDecimal(std::string_view text, double& dValue) {
  if (!IsDecimalText(text)) return false;
  // from_chars takes a minus sign but no plus sign, and refuses a second sign itself.
  if (text.front() == '+') text.remove_prefix(1);
  double d = 0.0;
  const auto [pEnd, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  // The number must use up the whole text: "1-2" stops after the 1 and "1.5e" before the e, so
  // both are refused. dValue is written only after this check, so a failed call leaves the
  // caller's value as it was.
  if (ec != std::errc() || pEnd != text.data() + text.size() || !std::isfinite(d)) return false;
  dValue = d;
  return true;
}

bool ParseAccelInt(std::string_view text, int& nValue) {
  double d = 0.0;
  // The range test has to come before the truncation, which then turns 90.7 into 90.
  if (!ParseAccelDecimal(text, d) || !FitsLong(d)) return false;
  nValue = TruncTo<int>(d);
  return true;
}

double AccelUnitFactor(std::string_view unit) {
  using namespace std::string_view_literals;
  if (unit == "mil"sv) return UNITS_PER_MIL;
  if (unit == "mm"sv) return UNITS_PER_MM;
  if (unit == "inch"sv) return UNITS_PER_INCH;
  // Zero doubles as "not a unit word", which IsUnitWord and ReadAccelLength test for. The
  // comparison is case-sensitive.
  return 0.0;
}

AccelLength ReadAccelLength(std::string_view text, double dDefaultFactor) {
  AccelLength length;
  // nUnit ends up where the trailing letters begin: 2 for "10mil", leaving "10" and "mil". "1e5"
  // ends in a digit, so its e stays with the number.
  size_t nUnit = text.size();
  while (nUnit > 0 && text[nUnit - 1] >= 'a' && text[nUnit - 1] <= 'z') --nUnit;
  const std::string_view unit = text.substr(nUnit);
  double dFactor = dDefaultFactor;
  if (!unit.empty()) {
    dFactor = AccelUnitFactor(unit);
    if (dFactor == 0.0) {
      // An unknown suffix does not make the length invalid. The number is taken with factor 1.0
      // and the suffix is handed back for the caller to deal with.
      dFactor = 1.0;
      length.sUnknownUnit = unit;
    }
  }
  std::string number(text.substr(0, nUnit));
  // The files write a half as "05" and an eighth as "0125".
  if (number.size() >= 2 && number[0] == '0' && number[1] != '.') number.insert(1, ".");
  double dNumber = 0.0;
  if (!ParseAccelDecimal(number, dNumber)) return length;
  const double dBoard = dNumber * dFactor;
  if (!FitsLong(dBoard)) return length;
  length.bValid = true;
  length.nValue = IMath::Long(dBoard);
  return length;
}

CString AccelLengthText(const CStringArray& args) {
  if (args.GetSize() == 0) return CString();
  if (args.GetSize() == 1) return args[0];
  return args[0] + args[1];
}

AccelPoint ReadAccelPoint(const CStringArray& args, double dDefaultFactor) {
  AccelPoint point;
  for (INT_PTR i = 0; i < args.GetSize(); ++i) {
    if (i > 0) point.sText += ' ';
    point.sText += args[i];
  }
  CString sX, sY;
  // With three arguments the place of the unit word decides: "10 mil 20" gives x "10mil" and y
  // "20" in the default unit, while "10 20 mil" gives the unit to y.
  switch (args.GetSize()) {
    case 2:
      sX = args[0];
      sY = args[1];
      break;
    case 3:
      if (IsUnitWord(args[1])) {
        sX = args[0] + args[1];
        sY = args[2];
      } else if (IsUnitWord(args[2])) {
        sX = args[0];
        sY = args[1] + args[2];
      } else {
        return point;
      }
      break;
    case 4:
      sX = args[0] + args[1];
      sY = args[2] + args[3];
      break;
    default: return point;
  }
  // This says only that the arguments divide into two lengths. Whether the numbers are good is
  // told by bValid of x and y.
  point.bShaped = true;
  point.x = ReadAccelLength(sX.str(), dDefaultFactor);
  point.y = ReadAccelLength(sY.str(), dDefaultFactor);
  return point;
}
