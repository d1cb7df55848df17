// Value normalisation and the unit check of a component's BOM value.
#include "value/ValueText.h"

#include "reader/Columns.h"

#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/NumberScan.h>
#include <listwise/Listwise.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The ohm sign: GBK, as the reports carry it, and UTF-8.
constexpr char kOhmGbk[] = "\xA6\xB8";
constexpr char kOhmUtf8[] = "\xCE\xA9";

// The comparison is exact and case-sensitive, so folding is up to the caller: CheckUnit
// upper-cases the unit before it asks.
bool IsOneOf(const CString& sWord, std::initializer_list<const char*> words) {
  for (const char* pszWord : words) {
    if (sWord.str() == pszWord) return true;
  }
  return false;
}

// Plain range tests suit text with GBK bytes: where char is signed those bytes are negative, and
// handing them to the <cctype> functions is undefined.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Without the cast a signed char such as 0xA6 is negative and would never reach 0x80.
bool IsHighByte(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}

bool AllDigits(const CString& s) {
  if (s.IsEmpty()) return false;
  for (char c : s.str()) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

bool IsResistorClass(int nClass) {
  return nClass == 3 || nClass == 4 || nClass == 22 || nClass == 23 || nClass == 24;
}

bool IsCapacitorClass(int nClass) {
  return nClass == 5 || nClass == 6 || nClass == 25 || nClass == 26 || nClass == 27;
}

bool IsPackageSize(const CString& sToken) {
  return IsOneOf(sToken, {"1206", "1210", "1105", "4527", "2010"});
}

// Codes such as 0603 are sizes; a leading zero is a value only before ".", R, K or o (0.1UF, 0R).
bool IsLeadingZeroSize(const CString& sToken) {
  // A lone "0" is a number, not a size.
  if (sToken.GetLength() <= 1 || sToken[0] != '0') return false;
  // These two have a second zero where the test below looks for ".", R, K or o, so they are let
  // through by name.
  if (sToken == "00R00" || sToken == "00R") return false;
  const char c = sToken[1];
  return c != '.' && c != 'R' && c != 'K' && c != 'k' && c != 'o' && c != 'O';
}

bool IsUnitWord(const CString& sWord) {
  return IsResistanceUnit(sWord) || IsCapacitanceUnit(sWord) || IsInductanceUnit(sWord);
}

// Rewrites 10R, 4R7 and 4K7 into 10o, 4.7o and 4.7Ko; the unit follows.
void RewriteResistorShorthand(CString& sToken, const CString& sNumber, CString& sUnit) {
  // The length of the number is also the position of the unit letter in the token, so Mid(nNumber
  // + 1) is what follows the letter: for 4K7 it is "7", giving 4.7Ko. sUnit is replaced along with
  // the token because AcceptForClass tests it next.
  const int nNumber = sNumber.GetLength();
  if (!sUnit.IsEmpty() && sUnit[0] == 'R') {
    if (sUnit.GetLength() == 1) {
      sToken = sNumber + "o";
      sUnit = "O";
    } else if (AllDigits(sUnit.Mid(1))) {
      sToken = sNumber + "." + sToken.Mid(nNumber + 1) + "o";
      sUnit = "O";
    }
    return;
  }
  // A single K is left alone, since it is a unit word already: 10K stays 10K.
  if (sUnit.GetLength() > 1 && sUnit[0] == 'K' && AllDigits(sUnit.Mid(1))) {
    sToken = sNumber + "." + sToken.Mid(nNumber + 1) + "Ko";
    sUnit = "KO";
  }
}

// Decides by class whether the unit fits. sValue is filled just by DecodeValueCode; otherwise it
// stays empty and CheckUnit copies the token, which may have been rewritten here.
bool AcceptForClass(int nClass, CString& sToken, const CString& sNumber, CString& sUnit, int nLenient,
                    CString& sValue) {
  if (nClass == -1) return false;
  if (IsResistorClass(nClass)) {
    RewriteResistorShorthand(sToken, sNumber, sUnit);
    // A bare number passes here before decoding is tried, so a lenient 103 stays 103.
    // ParseValueText therefore makes its strict pass first, where 103 becomes 10Ko.
    if (nLenient != 0 && sUnit.IsEmpty()) return true;
    return IsResistanceUnit(sUnit) || DecodeValueCode(sToken, &sValue, TRUE);
  }
  if (IsCapacitorClass(nClass)) {
    if (nLenient != 0 && sUnit.IsEmpty()) return true;
    return IsCapacitanceUnit(sUnit) || DecodeValueCode(sToken, &sValue, FALSE);
  }
  // Inductors take neither codes nor bare numbers, whatever nLenient says.
  if (nClass == 14) return IsInductanceUnit(sUnit);
  // Other classes accept what CheckUnit let through, a token that starts with a number, such as
  // 74HC04.
  return true;
}

void ReplaceOhmSigns(CString& sText) {
  sText.Replace(kOhmGbk, "o");
  sText.Replace(kOhmUtf8, "o");
}

// The rules of PrepareValueText for one byte c after p; true when a blank goes before c.
bool BlankBefore(char p, char c, BOOL bSplit) {
  if (c == '(' || c == ')' || c == '+' || p == ')' || p == '(' || p == '%') return true;
  if (IsHighByte(p) != IsHighByte(c)) return true;
  // This would cut 4K7 into "4K 7", which is why NormaliseValue first tries without it.
  return bSplit && (IsDigit(c) || c == '.') && IsAsciiLetter(p);
}

}  // namespace

BOOL IsResistanceUnit(const CString& sWord) {
  return IsOneOf(sWord, {"O", "KO", "MO", "K", "M", kOhmGbk, "K\xA6\xB8", "M\xA6\xB8", kOhmUtf8, "K\xCE\xA9",
                         "M\xCE\xA9", "OHM", "KOHM", "MOHM", "mOHM", "mO"});
}

BOOL IsCapacitanceUnit(const CString& sWord) {
  return IsOneOf(sWord, {"MF", "UF", "U", "NF", "N", "PF", "P"});
}

BOOL IsInductanceUnit(const CString& sWord) {
  return IsOneOf(sWord, {"MH", "MHZ", "UH", "UHZ", "NH", "NHZ"});
}

// sToken is a copy, so dropping the suffix below does not reach the caller's token.
BOOL DecodeValueCode(CString sToken, CString* pValue, BOOL bResistor) {
  const int nLength = sToken.GetLength();
  if (nLength > 0) {
    const char cLast = sToken[nLength - 1];
    // One final letter is ignored, so 472J reads as 472. V is kept, which makes 100V fail the
    // digit test instead of passing as a code.
    if (IsAsciiLetter(cLast) && cLast != 'V' && cLast != 'v') sToken = sToken.Left(nLength - 1);
  }
  if ((sToken.GetLength() != 3 && sToken.GetLength() != 4) || !AllDigits(sToken)) return FALSE;
  const int nDigits = sToken.GetLength();
  int nMantissa = 0;
  if (CNumberScan::Int(sToken.Left(nDigits - 1).GetString(), nMantissa) != NUMBER_OK) return FALSE;
  double dValue = nMantissa;
  // For 472 the mantissa 47 is multiplied by ten twice, giving 4700, which a capacitor shows as
  // 4.7NF.
  for (int i = 0; i < sToken[nDigits - 1] - '0'; ++i) dValue *= 10.0;
  static const char* const kResistorUnits[] = {"o", "Ko", "Mo"};
  static const char* const kCapacitorUnits[] = {"PF", "NF", "UF", "MF"};
  const char* const* pUnits = bResistor ? kResistorUnits : kCapacitorUnits;
  // This is the last index of the unit table and must change with it. Larger values stay in the
  // last unit: 109 as a resistor is 10^10 ohms, printed as 10000Mo.
  const int nSteps = bResistor ? 2 : 3;
  int nUnit = 0;
  while (dValue >= 1000.0 && nUnit < nSteps) {
    dValue *= 0.001;
    ++nUnit;
  }
  pValue->Format("%g%s", dValue, pUnits[nUnit]);
  return TRUE;
}

// Cuts the token at the first character that is no digit, "-" or ".", so 0.1UF becomes 0.1 and UF,
// and lets the class judge the unit. A package size returns before sValue is cleared; later
// refusals leave it empty unless decoding wrote to it.
BOOL CheckUnit(int nClass, CString& sToken, int nLenient, CString& sValue) {
  if (IsPackageSize(sToken)) return FALSE;
  sValue.Empty();
  if (IsLeadingZeroSize(sToken) || sToken.IsEmpty()) return FALSE;
  int nNumber = 0;
  bool bDigit = false;
  while (nNumber < sToken.GetLength()) {
    const char c = sToken[nNumber];
    if (!IsDigit(c) && c != '-' && c != '.') break;
    bDigit = bDigit || IsDigit(c);
    ++nNumber;
  }
  // Signs and points alone, such as "-", are no number.
  if (!bDigit) return FALSE;
  const CString sNumber = sToken.Left(nNumber);
  CString sUnit = sToken.Mid(nNumber);
  // The upper-casing touches this copy only, so 10uf is accepted and the value keeps its spelling.
  sUnit.MakeUpper();
  if (!AcceptForClass(nClass, sToken, sNumber, sUnit, nLenient, sValue)) return FALSE;
  if (sValue.IsEmpty()) sValue = sToken;
  return TRUE;
}

BOOL ParseTolerance(const CString& sToken, int* pPercent) {
  const int nLength = sToken.GetLength();
  if (nLength == 0 || sToken[nLength - 1] != '%') return FALSE;
  const CString sNumber = sToken.Left(nLength - 1);
  double dPercent = 0;
  if (!ICorekit::IsDoubleText(sNumber) || CNumberScan::Double(sNumber.GetString(), dPercent) != NUMBER_OK) return FALSE;
  dPercent = std::fabs(std::trunc(dPercent));  // "5.5%" is 5: the percentage is the number's integer part
  // The limit comes before the cast because converting a double beyond the range of int is
  // undefined. The fraction is already gone, so 100.9% counts as 100. *pPercent is written on
  // success only.
  if (dPercent > 100) return FALSE;
  *pPercent = static_cast<int>(dPercent);
  return TRUE;
}

void JoinValueUnits(CStringArray& tokens) {
  CStringArray joined;
  const INT_PTR nCount = tokens.GetSize();
  for (INT_PTR i = 0; i < nCount; ++i) {
    if (i + 1 < nCount && ICorekit::IsDoubleText(tokens[i]) && IsUnitWord(tokens[i + 1])) {
      joined.Add(tokens[i] + tokens[i + 1]);
      // Skips the unit just joined, so it is neither added again nor paired with a later token.
      ++i;
    } else {
      joined.Add(tokens[i]);
    }
  }
  tokens.Copy(joined);
}

void PrepareValueText(CString& sText, int nStart, BOOL bSplit) {
  // This comes first: the two high bytes of an ohm sign would otherwise be parted from the digits
  // before them by a blank. It also happens when nStart is out of range.
  ReplaceOhmSigns(sText);
  // s refers to the string inside sText, so sText must not be assigned until the loop is done.
  const std::string& s = sText.str();
  if (nStart < 0 || static_cast<size_t>(nStart) >= s.size()) return;
  std::string out = s.substr(0, static_cast<size_t>(nStart) + 1);
  out.reserve(s.size() * 2);
  for (size_t i = static_cast<size_t>(nStart) + 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '/' || c == '-' || c == '_') {
      out += ' ';
      continue;
    }
    // The last byte written is examined, not the last one read: after "/" it is a blank, so "5%/X"
    // gets one blank and not two.
    if (BlankBefore(out.back(), c, bSplit)) out += ' ';
    out += c;
  }
  sText = CString(std::move(out));
}

BOOL ParseValueText(const CString& sText, int nClass, CString* pValue, CString* pTolPlus, CString* pTolMinus) {
  CStringArray tokens;
  SplitColumns(sText, tokens, kValueDelimiters);
  JoinValueUnits(tokens);
  pValue->Empty();
  pTolPlus->Empty();
  pTolMinus->Empty();
  // The strict pass covers all tokens before the lenient one starts, so a value with a unit beats
  // an earlier bare number: "47 10K" gives 10K for a resistor.
  for (int nLenient = 0; nLenient < 2 && pValue->IsEmpty(); ++nLenient) {
    for (INT_PTR i = 0; i < tokens.GetSize(); ++i) {
      CString sValue;
      if (!CheckUnit(nClass, tokens[i], nLenient, sValue)) continue;
      *pValue = sValue;
      break;
    }
  }
  // Starting at -1 lets 0% count as a tolerance. The tolerances are set even when no value was
  // found.
  int nLargest = -1;
  for (INT_PTR i = 0; i < tokens.GetSize(); ++i) {
    int nPercent = 0;
    if (ParseTolerance(tokens[i], &nPercent) && nPercent > nLargest) nLargest = nPercent;
  }
  if (nLargest >= 0) {
    pTolPlus->Format("%d", nLargest);
    *pTolMinus = *pTolPlus;
  }
  return pValue->IsEmpty() ? FALSE : TRUE;
}

BOOL NormaliseValue(const CString& sText, int nClass, CString* pValue, CString* pTolPlus, CString* pTolMinus) {
  CString sPrepared = sText;
  PrepareValueText(sPrepared, 0, FALSE);
  if (ParseValueText(sPrepared, nClass, pValue, pTolPlus, pTolMinus)) return TRUE;
  // The second attempt starts again from the untouched text, and its results replace those of the
  // first, tolerances included.
  sPrepared = sText;
  PrepareValueText(sPrepared, 0, TRUE);
  return ParseValueText(sPrepared, nClass, pValue, pTolPlus, pTolMinus);
}
