// ITestbenchTool: part-and-pin texts and index lists into flag arrays.
#include <testbench/ITestbenchTool.h>

#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <corekit/ICorekit.h>
#include <corekit/NumberScan.h>

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

constexpr long long kUnresolved = -1;

// The largest value of the part's pins; -1 when it has none from 0 up.
long long LargestPinValue(IPart* pPart) {
  long long nLargest = -1;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    int nValue = -1;
    pPart->GetPin(i, &nValue);
    nLargest = std::max<long long>(nLargest, nValue);
  }
  return nLargest;
}

// Digits as a number; a number past the long long range reads as the largest one, which any
// part's pins lie below.
long long DigitsValue(const CString& sDigits) {
  long long nValue = 0;
  const NUMBER_SCAN eRead = CNumberScan::Int64(sDigits.GetString(), nValue);
  return eRead == NUMBER_OK ? nValue : std::numeric_limits<long long>::max();
}

// A pin token's value: its digits, else the value of the pin of that name. An empty token, an
// unknown name or a pin with a negative value is unresolved.
long long ResolvePin(const CString& sToken, IPart* pPart) {
  if (sToken.IsEmpty()) return kUnresolved;
  if (ICorekit::IsIntText(sToken)) return DigitsValue(sToken);
  const int nPin = pPart->FindPinByName(sToken);
  if (nPin < 0) return kUnresolved;
  int nValue = -1;
  pPart->GetPin(nPin, &nValue);
  return nValue >= 0 ? nValue : kUnresolved;
}

// Sets the flags from nLow to nHigh, clipped to the part's largest pin value: values above it
// select no pin, and a typed range must not grow the array past the part. An array that would
// stay empty gets one clear byte, so that it still selects no pin instead of all of them.
void SetFlagRange(CByteArray& aFlags, long long nLow, long long nHigh, long long nLargest) {
  const long long nLast = std::min(nHigh, nLargest);
  for (long long v = nLow; v <= nLast; ++v) aFlags.SetAtGrow(static_cast<INT_PTR>(v), 1);
  if (aFlags.IsEmpty()) aFlags.SetSize(1);
}

// One field "pin" or "pin-pin" (split at the first hyphen); false when a token is unresolved.
bool AddPinField(const CString& sField, IPart* pPart, long long nLargest, CByteArray& aFlags) {
  const int nHyphen = sField.Find('-');
  const long long nFirst = ResolvePin(nHyphen < 0 ? sField : sField.Left(nHyphen), pPart);
  if (nFirst == kUnresolved) return false;
  const long long nSecond = nHyphen < 0 ? nFirst : ResolvePin(sField.Mid(nHyphen + 1), pPart);
  if (nSecond == kUnresolved) return false;
  SetFlagRange(aFlags, std::min(nFirst, nSecond), std::max(nFirst, nSecond), nLargest);
  return true;
}

}  // namespace

bool ITestbenchTool::AnalyzePartName(const CString& sText, IPartManager* pParts, int& nPart, CByteArray& aFlags) {
  nPart = -1;
  if (pParts == nullptr) return false;
  const int nDot = sText.Find('.');
  nPart = pParts->FindPart(nDot < 0 ? sText.GetString() : sText.Left(nDot).GetString());
  if (nPart < 0) return false;
  if (nDot < 0) {
    aFlags.RemoveAll();
    return true;
  }
  IPart* pPart = pParts->GetPart(nPart);
  const long long nLargest = LargestPinValue(pPart);
  int nStart = nDot + 1;
  for (;;) {
    const int nNext = sText.Find('.', nStart);
    const CString sField = nNext < 0 ? sText.Mid(nStart) : sText.Mid(nStart, nNext - nStart);
    if (!AddPinField(sField, pPart, nLargest, aFlags)) return false;
    if (nNext < 0) return true;
    nStart = nNext + 1;
  }
}

void ITestbenchTool::ConvertIntToSign(const CArray<int, int>& aValues, CByteArray& aFlags) {
  aFlags.RemoveAll();
  for (INT_PTR i = 0; i < aValues.GetSize(); ++i) {
    const int nValue = aValues[i];
    if (nValue >= 0 && nValue <= MAX_SIGN_VALUE) aFlags.SetAtGrow(nValue, 1);
  }
}
